/*
 * Tests the builder that turns a folder of pictures into a grid model. Each day with pictures
 * becomes a table, and tables are grouped by month, unless there are more days than
 * MaximumDayTables; then each month becomes a table and tables are grouped by year. The fixture
 * writes files whose names run against their modification times, together with files that must be
 * left out. A rescan keeps the object of each known file, updating a changed file's date and size
 * and dropping only that file's cached grid visual. A missing or empty folder gives an empty
 * model.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "LibraryTestSupport.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/HostTempDir.h"

using Clock = std::chrono::system_clock;

namespace {

using HostTest::LocalTime;

using HostTest::Descriptions;

using HostTest::TableNames;

class FolderLibraryBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Names run against the dates, so any name ordering would show.
        Add("a.jpg", LocalTime(2024, 4, 2, 9));
        Add("b.PNG", LocalTime(2024, 4, 2, 8));
        Add("c.webp", LocalTime(2024, 4, 2, 10));
        Add("d.tiff", LocalTime(2024, 3, 31));
        Add("e.jpeg", LocalTime(2024, 3, 30, 15));
        Add("f.gif", LocalTime(2024, 3, 30, 11));
        // Not pictures of the library.
        Add(".hidden.jpg", LocalTime(2024, 3, 30));
        Add("notes.txt", LocalTime(2024, 3, 30));
        Add("noextension", LocalTime(2024, 3, 30));
        std::filesystem::create_directory(dir / "folder.jpg");
    }
    // Each file holds one byte, so only its name and modification time tell the files apart.
    void Add(const std::string& name, Clock::time_point time) { HostTest::SetFileTime(dir.WriteFile(name, "x"), time); }

    HostTest::TempDir dir;
    Host::HeadlessGridView3D view;
};

}  // namespace

TEST_F(FolderLibraryBuilderTest, OneTablePerDayInDateOrderGroupedByMonth) {
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path(), {.Columns = 2});
    auto list = builder.Build(view);
    EXPECT_EQ(builder.TableUnit(), PhotoLibrary::FolderTableUnit::Day);

    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(list->Items()[0]->Name(), "2024年3月");
    EXPECT_EQ(list->Items()[1]->Name(), "2024年4月");
    // Three days, 30 March (e, f), 31 March (d) and 2 April (a, b, c), fall into the two month
    // groups.
    EXPECT_EQ(Descriptions(*list), (std::vector<std::string>{"2024年3月30日", "2024年3月31日", "2024年4月2日"}));

    auto tables = list->AllTables();
    // Within a day items follow time: f at 11:00 comes before e at 15:00, although e sorts first
    // by name.
    EXPECT_EQ(TableNames(*tables[0]), (std::vector<std::string>{"f.gif", "e.jpeg"}));
    EXPECT_EQ(TableNames(*tables[2]), (std::vector<std::string>{"b.PNG", "a.jpg", "c.webp"}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tables[i]->PhysicalZPosition(), i);
        ASSERT_TRUE(tables[i]->Date().has_value());
        if (i > 0) {
            EXPECT_LT(*tables[i - 1]->Date(), *tables[i]->Date());
        }
    }
    // Two columns: the third item of the last day opens a short second row.
    EXPECT_EQ(tables[2]->PhysicalSize(), Toolkit::Size(2, 2));
    EXPECT_EQ(tables[2]->Items()[2]->PhysicalPosition(), Toolkit::Point(0, 1));
    EXPECT_EQ(builder.Objects().size(), 6u);
}

TEST_F(FolderLibraryBuilderTest, TooManyDaysGiveMonthTablesGroupedByYear) {
    // Three days exceed MaximumDayTables = 2, so the tables become months.
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path(), {.Columns = 4, .MaximumDayTables = 2});
    auto list = builder.Build(view);
    EXPECT_EQ(builder.TableUnit(), PhotoLibrary::FolderTableUnit::Month);
    ASSERT_EQ(list->Items().size(), 1u);
    EXPECT_EQ(list->Items()[0]->Name(), "2024年");
    EXPECT_EQ(Descriptions(*list), (std::vector<std::string>{"2024年3月", "2024年4月"}));
    // The March table holds both 30 March photos by time and then the 31 March photo.
    EXPECT_EQ(TableNames(*list->GetTable(0)), (std::vector<std::string>{"f.gif", "e.jpeg", "d.tiff"}));
}

TEST_F(FolderLibraryBuilderTest, RescanKeepsTheObjectsOfUnchangedFiles) {
    PhotoLibrary::FolderLibraryBuilder builder(dir.Path());
    auto first = builder.Scan();
    // Only the time of a.jpg changes between these two scans.
    HostTest::SetFileTime(dir / "a.jpg", LocalTime(2024, 4, 3));
    auto second = builder.Scan();
    ASSERT_EQ(first.size(), second.size());
    auto find = [](const auto& objects, const std::string& name) {
        for (const auto& obj : objects)
            if (obj->DisplayName() == name) return obj;
        return std::shared_ptr<PhotoLibrary::FileMediaObject>();
    };
    EXPECT_EQ(find(first, "d.tiff"), find(second, "d.tiff"));  // same object: selections keep matching
    // A changed file keeps its object too (a selection of it survives), with its new date, and
    // what the grid drew of it is dropped.
    EXPECT_EQ(find(first, "a.jpg"), find(second, "a.jpg"));
    EXPECT_EQ(find(second, "a.jpg")->Date(), LocalTime(2024, 4, 3));
    auto d = find(second, "d.tiff");
    auto a = find(second, "a.jpg");
    // Both objects get a cached visual entry, so the next scan shows which one loses it.
    for (auto& object : {a, d})
        object->AddMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache, std::shared_ptr<Toolkit::Bitmap>());
    dir.WriteFile("a.jpg", "longer than before");
    // The time is set to the date it already had, so only the new size marks a.jpg as changed.
    HostTest::SetFileTime(dir / "a.jpg", LocalTime(2024, 4, 3));
    auto third = builder.Scan();
    EXPECT_EQ(find(third, "a.jpg"), a);
    EXPECT_EQ(a->FileSize(), std::string("longer than before").size());
    EXPECT_FALSE(a->ContainsMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache));
    EXPECT_TRUE(d->ContainsMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache));
}

TEST(FolderLibraryBuilderStandaloneTest, MissingOrEmptyFolderGivesAnEmptyModel) {
    Host::HeadlessGridView3D view;
    HostTest::TempDir dir;
    // Both an existing but empty folder and a path that does not exist are tried.
    for (auto path : {dir.Path(), dir / "does-not-exist"}) {
        SCOPED_TRACE(path.string());
        PhotoLibrary::FolderLibraryBuilder builder(path);
        auto list = builder.Build(view);
        EXPECT_TRUE(list->Items().empty());
    }
}
