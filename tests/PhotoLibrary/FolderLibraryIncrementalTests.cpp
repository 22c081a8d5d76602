// Growing a shown library batch by batch must give the model a full build of the same files gives;
// so must a build planned on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "LibraryTestSupport.h"
#include "Host/GridModel/HeadlessGridView3D.h"
#include "PhotoLibrary/Builders/FolderLibraryBuilder.h"

using Clock = std::chrono::system_clock;
using PhotoLibrary::ScannedFile;

namespace {

using HostTest::LocalTime;

// Every file gets the same write time and a date marked as taken from EXIF, and a size of 1 unless
// given, so files differ only in name and date unless a case changes them.
ScannedFile File(const std::string& name, Clock::time_point date, std::uintmax_t size = 1) {
    ScannedFile file;
    file.Path = "/photos/" + name;
    file.Size = size;
    file.WriteTime = std::filesystem::file_time_type(std::chrono::seconds(1000));
    file.Date = date;
    file.DateFromExif = true;
    return file;
}

// Everything a viewer sees of a model: groups, tables (description, depth, size) and item names by cell.
std::string Describe(const Host::GridView3DTableGroupList& list) {
    std::string text;
    for (const auto& group : list.Items()) {
        // The group line carries the logical row count of its Y-axis layout, so a layout left
        // stale after insertions gives a different text.
        text += "[" + group->Name() + " rows " + std::to_string(group->Layout().YAxisLayoutInfo().LogicalCount()) + "]\n";
        for (const auto& table : group->Items()) {
            text += "  " + table->Description() + " z" + std::to_string(table->PhysicalZPosition()) + " " +
                    std::to_string(table->PhysicalSize().Width) + "x" + std::to_string(table->PhysicalSize().Height) + ":";
            // An area of 1 << 20 = 1048576 cells on each side covers any table here, so every item
            // is listed, in the order the lookup returns them.
            for (auto* item : table->FindItemsAtPhysicalXYArea({0, 0, 1 << 20, 1 << 20}))
                text += " " + item->MediaObject()->DisplayName();
            text += "\n";
        }
    }
    return text;
}

// Twelve photos over five days of two months, names against the dates within a day.
std::vector<ScannedFile> Library() {
    // Index 10 (w, 1 February) is the oldest; 0 to 3 and 11 fall on 30 March, 4 on 31 March, 5 to
    // 8 on 2 April and 9 on 5 April: five days in February, March and April.
    return {
        File("m.jpg", LocalTime(2024, 3, 30, 9)), File("a.jpg", LocalTime(2024, 3, 30, 10)),
        File("k.jpg", LocalTime(2024, 3, 30, 10)), File("b.jpg", LocalTime(2024, 3, 30, 11)),
        File("z.jpg", LocalTime(2024, 3, 31, 8)), File("c.jpg", LocalTime(2024, 4, 2, 8)),
        File("y.jpg", LocalTime(2024, 4, 2, 9)), File("d.jpg", LocalTime(2024, 4, 2, 9)),
        File("x.jpg", LocalTime(2024, 4, 2, 20)), File("e.jpg", LocalTime(2024, 4, 5, 7)),
        File("w.jpg", LocalTime(2024, 2, 1, 7)), File("f.jpg", LocalTime(2024, 3, 30, 23)),
    };
}

}  // namespace

TEST(FolderLibraryIncrementalTest, BatchesInAnyOrderGiveTheModelOfAFullBuild) {
    const std::vector<ScannedFile> all = Library();
    Host::HeadlessGridView3D view;
    PhotoLibrary::FolderLibraryOptions options;
    options.Columns = 3;
    PhotoLibrary::FolderLibraryBuilder reference("/photos", options);
    // Each case must reach exactly the text of this full build of all twelve files in three
    // columns.
    const std::string expected = Describe(*reference.Build(view, all));

    struct Case {
        const char* name;
        std::vector<std::vector<int>> batches;  // indices into all
    };
    // The last case delivers files 0 to 3 a second time, so AddFiles must skip unchanged files
    // already shown.
    const std::vector<Case> cases = {
        {"one by one in date order", {{10}, {0}, {1}, {2}, {3}, {11}, {4}, {5}, {6}, {7}, {8}, {9}}},
        {"newest first", {{9}, {8, 7}, {6, 5}, {4}, {11, 3, 2}, {1, 0}, {10}}},
        {"new days before, between and after", {{5, 6}, {0}, {9}, {4}, {10}, {1, 2, 3, 7, 8, 11}}},
        {"a first batch, then the rest at once", {{4}, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}}},
        {"files delivered again", {{0, 1, 2}, {0, 1, 2, 3}, {3, 4, 5, 6, 7, 8, 9, 10, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoLibrary::FolderLibraryBuilder builder("/photos", options);
        std::vector<ScannedFile> first;
        for (int i : c.batches.front()) first.push_back(all[i]);
        // Only the first batch goes through Build; every later batch must be taken in place by
        // AddFiles.
        auto list = builder.Build(view, first);
        int tableEvents = 0, itemEvents = 0;
        list->TableInserted += [&](Toolkit::Object*, Host::GridView3DTableInsertedEventArgs&) { ++tableEvents; };
        list->ItemsInserted += [&](Toolkit::Object*, Host::GridView3DItemsInsertedEventArgs&) { ++itemEvents; };
        for (std::size_t b = 1; b < c.batches.size(); ++b) {
            std::vector<ScannedFile> batch;
            for (int i : c.batches[b]) batch.push_back(all[i]);
            ASSERT_TRUE(builder.AddFiles(*list, batch)) << "batch " << b;
        }
        EXPECT_EQ(Describe(*list), expected);
        EXPECT_GT(tableEvents + itemEvents, 0);
        // A file delivered twice still has one object.
        EXPECT_EQ(builder.Objects().size(), all.size());
        EXPECT_EQ(builder.TableUnit(), PhotoLibrary::FolderTableUnit::Day);
    }
}

TEST(FolderLibraryIncrementalTest, ObjectsAreSharedWithLaterFullBuilds) {
    Host::HeadlessGridView3D view;
    PhotoLibrary::FolderLibraryBuilder builder("/photos");
    const std::vector<ScannedFile> all = Library();
    // One file on 30 March, then two more, one on the same day and one on 2 April, grown in place.
    auto list = builder.Build(view, {all[0]});
    ASSERT_TRUE(builder.AddFiles(*list, {all[1], all[5]}));
    std::set<const Host::MediaObjectBase*> grown;
    for (auto* table : list->AllTables())
        for (const auto& item : table->Items()) grown.insert(item->MediaObject().get());
    // A later rebuild (a rescan, the switch to month tables) uses the same objects: selections and
    // saved views keep matching.
    auto rebuilt = builder.Build(view, {all[0], all[1], all[5]});
    for (auto* table : rebuilt->AllTables())
        for (const auto& item : table->Items()) EXPECT_TRUE(grown.count(item->MediaObject().get())) << item->MediaObject()->DisplayName();
}

TEST(FolderLibraryIncrementalTest, RefusesWhatNeedsARebuildAndLeavesTheModelAlone) {
    Host::HeadlessGridView3D view;
    PhotoLibrary::FolderLibraryOptions options;
    options.Columns = 3;
    options.MaximumDayTables = 4;
    const std::vector<ScannedFile> all = Library();

    {
        SCOPED_TRACE("a shown file changed");
        PhotoLibrary::FolderLibraryBuilder builder("/photos", options);
        auto list = builder.Build(view, {all[0], all[1]});
        const std::string before = Describe(*list);
        ScannedFile changed = all[1];
        changed.Size = 99;
        // all[1] with size 99 counts as changed, so the whole batch is refused, including the new
        // all[2], and the model text stays as it was.
        EXPECT_FALSE(builder.AddFiles(*list, {all[2], changed}));
        EXPECT_EQ(Describe(*list), before);
        // Unchanged files already shown are simply skipped.
        EXPECT_TRUE(builder.AddFiles(*list, {all[0], all[1]}));
        EXPECT_EQ(Describe(*list), before);
        // The rebuild the caller makes then takes the change.
        auto rebuilt = builder.Build(view, {all[0], changed, all[2]});
        // The three files give three items, the changed one among them.
        EXPECT_EQ(rebuilt->ItemCount(), 3u);
    }
    {
        SCOPED_TRACE("more days than day tables");
        PhotoLibrary::FolderLibraryBuilder builder("/photos", options);
        // 30 March, 31 March and 2 April; all[9] adds 5 April as the fourth day, equal to
        // MaximumDayTables = 4, and all[10] (1 February) makes a fifth.
        auto list = builder.Build(view, {all[0], all[4], all[5]});  // 3 days
        ASSERT_TRUE(builder.AddFiles(*list, {all[9]}));               // 4 days: still day tables
        const std::string before = Describe(*list);
        EXPECT_FALSE(builder.AddFiles(*list, {all[10]}));  // a fifth day: month tables now
        EXPECT_EQ(Describe(*list), before);
        auto rebuilt = builder.Build(view, {all[0], all[4], all[5], all[9], all[10]});
        EXPECT_EQ(builder.TableUnit(), PhotoLibrary::FolderTableUnit::Month);
        // Month tables take new months and photos in place again.
        EXPECT_TRUE(builder.AddFiles(*rebuilt, {all[1], all[2]}));
        PhotoLibrary::FolderLibraryBuilder reference("/photos", options);
        EXPECT_EQ(Describe(*rebuilt), Describe(*reference.Build(view, {all[0], all[1], all[2], all[4], all[5], all[9], all[10]})));
    }
}

// A whole build planned on a worker thread (as the demo does for a big library) and made into a
// model afterwards: the same model and objects as a build on the calling thread.
TEST(FolderLibraryPlanTest, APlanMadeOnAnotherThreadGivesTheModelOfABuild) {
    Host::HeadlessGridView3D view;
    std::vector<ScannedFile> all = Library();
    // The reference build gets the same duplicate, so both sides must treat a repeated path alike.
    all.push_back(all[3]);  // a path delivered twice
    struct Case {
        const char* name;
        int maximumDayTables;
        std::function<bool(const std::filesystem::path&)> filter;
    };
    const Case cases[] = {
        {"day tables", 100, nullptr},
        {"month tables", 3, nullptr},
        {"narrowed", 100, [](const std::filesystem::path& p) { return p.filename().string() < "m"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoLibrary::FolderLibraryOptions options;
        options.Columns = 3;
        options.MaximumDayTables = c.maximumDayTables;
        PhotoLibrary::FolderLibraryBuilder reference("/photos", options);
        reference.SetFileFilter(c.filter);
        const std::string expected = Describe(*reference.Build(view, all));

        PhotoLibrary::FolderLibraryBuilder builder("/photos", options);
        builder.SetFileFilter(c.filter);
        // A model shown first gives the builder known objects that the plan is expected to reuse.
        auto first = builder.Build(view, {all[0], all[5]});
        const Host::MediaObjectPtr kept = first->GetTable(0)->Items().front()->MediaObject();
        std::unique_ptr<PhotoLibrary::FolderLibraryPlan> plan;
        std::thread worker([&] { plan = builder.Plan(all, c.filter); });
        // The join comes before plan is read, so the worker's write is complete; Instantiate then
        // runs on the calling thread.
        worker.join();
        ASSERT_TRUE(plan);
        auto list = builder.Instantiate(view, *plan);
        EXPECT_EQ(Describe(*list), expected);
        EXPECT_EQ(builder.TableUnit(), reference.TableUnit());
        bool found = false;
        for (auto* table : list->AllTables())
            for (const auto& item : table->Items()) found = found || item->MediaObject() == kept;
        // The kept object must appear exactly when there is no filter or the filter passes its
        // path.
        EXPECT_EQ(found, !c.filter || c.filter(kept->PathText())) << "the object of a known file is kept";
        // The model a plan made is the one AddFiles grows.
        const ScannedFile later = File("later.jpg", LocalTime(2024, 3, 30, 12));
        ASSERT_TRUE(builder.AddFiles(*list, {later}));
        // The new 30 March file adds one item to the instantiated model beyond the reference
        // count.
        EXPECT_EQ(list->ItemCount(), reference.Build(view, all)->ItemCount() + 1);
    }
}

TEST(FolderLibraryPlanTest, ACancelledPlanGivesNothingAndLeavesTheBuilderAsItWas) {
    Host::HeadlessGridView3D view;
    std::vector<ScannedFile> many;
    // 1 + i % 28 spreads the 5000 files over days 1 to 28 of January.
    for (int i = 0; i < 5000; ++i) many.push_back(File("p" + std::to_string(i) + ".jpg", LocalTime(2024, 1, 1 + i % 28)));
    PhotoLibrary::FolderLibraryBuilder builder("/photos");
    auto shown = builder.Build(view, {many[0], many[1]});
    const std::string before = Describe(*shown);
    std::atomic<bool> cancel{true};
    // The flag is already set when Plan starts, so it returns null instead of a plan.
    EXPECT_EQ(builder.Plan(many, nullptr, &cancel), nullptr);
    // The shown model is still the one AddFiles grows.
    EXPECT_EQ(builder.TableUnit(), PhotoLibrary::FolderTableUnit::Day);
    // The two objects of the shown model are all the builder still holds.
    EXPECT_EQ(builder.Objects().size(), 2u);
    ASSERT_TRUE(builder.AddFiles(*shown, {many[2]}));
    EXPECT_EQ(shown->ItemCount(), 3u);
}

TEST(FolderLibraryPlanTest, AChangedFileTakesItsNewDateWhenThePlanIsMadeIntoAModel) {
    Host::HeadlessGridView3D view;
    const std::vector<ScannedFile> all = Library();
    PhotoLibrary::FolderLibraryBuilder builder("/photos");
    auto shown = builder.Build(view, all);
    // The only February photo sorts before all others, so it is the first item of the first table.
    const Host::MediaObjectPtr object = shown->GetTable(0)->Items().front()->MediaObject();  // w.jpg, 1 February
    ASSERT_EQ(object->DisplayName(), "w.jpg");

    struct Case {
        const char* name;
        std::function<void(ScannedFile&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"unchanged", [](ScannedFile&) {}, false},
        {"size", [](ScannedFile& f) { f.Size = 77; }, true},
        {"write time", [](ScannedFile& f) { f.WriteTime += std::chrono::seconds(1); }, true},
        {"capture date", [](ScannedFile& f) { f.Date += std::chrono::hours(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ScannedFile> files = all;
        // Each case changes only w.jpg, by size, write time or capture date; any one of these
        // counts as a change.
        c.change(files[10]);
        EXPECT_EQ(builder.AnyChanged(files), c.changed);
    }
    EXPECT_FALSE(builder.AnyChanged({File("unknown.jpg", LocalTime(2024, 1, 1))})) << "a new file is no change";

    std::vector<ScannedFile> files = all;
    // 6 April is after e.jpg's 5 April, so w.jpg must end up as the last item of the last table.
    files[10].Date = LocalTime(2024, 4, 6, 8);  // w.jpg now after every other photo
    files[10].Size = 5;
    std::unique_ptr<PhotoLibrary::FolderLibraryPlan> plan;
    std::thread worker([&] { plan = builder.Plan(files, nullptr); });
    worker.join();
    ASSERT_TRUE(plan);
    // Plan leaves the shown object's date alone; Instantiate sets it.
    EXPECT_EQ(object->Date(), all[10].Date) << "the shown object changes on the interface thread only";
    auto rebuilt = builder.Instantiate(view, *plan);
    EXPECT_EQ(object->Date(), files[10].Date);
    EXPECT_EQ(rebuilt->GetTable(int(rebuilt->TableCount()) - 1)->Items().back()->MediaObject(), object);
    // After Instantiate the builder's records match these files, so nothing counts as changed.
    EXPECT_FALSE(builder.AnyChanged(files));
}
