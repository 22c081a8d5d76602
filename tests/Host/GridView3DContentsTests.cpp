// The depth bar's rows built from a model: one per table in display order, texts and dates from the
// tables, and rows that let go of their tables when the model goes.
#include <gtest/gtest.h>

#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/GridView3DContents.h"
#include "Host/GridModel/HeadlessGridView3D.h"

namespace {

// Builds a six-table sample library and expects one row per table, in AllTables order. Each row
// carries its table and that table's description, its item count followed by a counter suffix, and
// its date formatted by MonthDayText.
TEST(GridView3DContentsTest, OneRowPerTableWithTheTablesTextsAndDates) {
    Host::HeadlessGridView3D view;
    Host::SampleLibraryBuilder builder({.TableCount = 6});
    auto list = builder.Build(view);
    const auto contents = Host::GridView3DContents::FromTableGroupList(list.get());
    const auto tables = list->AllTables();
    ASSERT_EQ(contents.AllTableInfo().size(), tables.size());
    EXPECT_TRUE(contents.ShowDateOnDepthPanel());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = *contents.AllTableInfo()[i];
        EXPECT_EQ(row.Table(), tables[i]);
        EXPECT_TRUE(row.HasItem());
        EXPECT_EQ(row.Description(), tables[i]->Description());
        EXPECT_EQ(row.ItemCountText(), std::to_string(tables[i]->Items().size()) + "枚");
        EXPECT_EQ(row.MonthDay(), Host::GridView3DContents::MonthDayText(*tables[i]->Date()));
    }
    // The sample library starts on 1 April: the first row reads "4/1", the next "4/2".
    EXPECT_EQ(contents.AllTableInfo()[0]->MonthDay(), "4/1");
    EXPECT_EQ(contents.AllTableInfo()[1]->MonthDay(), "4/2");
}

// Destroying the list must clear each row's table and item flag, while the texts copied into the
// rows stay readable.
TEST(GridView3DContentsTest, RowsOfAReplacedModelLoseTheirTables) {
    Host::HeadlessGridView3D view;
    Host::SampleLibraryBuilder builder({.TableCount = 3});
    auto list = builder.Build(view);
    const auto contents = Host::GridView3DContents::FromTableGroupList(list.get());
    list.reset();
    for (const auto& row : contents.AllTableInfo()) {
        EXPECT_EQ(row->Table(), nullptr);
        EXPECT_FALSE(row->HasItem());
        EXPECT_FALSE(row->Description().empty());  // the texts stay
    }
}

// A null list gives no rows and no date column. A list whose tables all lack dates also hides the
// date column, and its rows' month-day text is empty.
TEST(GridView3DContentsTest, EmptyAndUndatedModels) {
    EXPECT_TRUE(Host::GridView3DContents::FromTableGroupList(nullptr).AllTableInfo().empty());
    EXPECT_FALSE(Host::GridView3DContents::FromTableGroupList(nullptr).ShowDateOnDepthPanel());

    Host::HeadlessGridView3D view;
    Host::SampleLibraryBuilder builder({.TableCount = 2});
    auto list = builder.Build(view);
    for (auto* table : list->AllTables()) table->SetDate(std::nullopt);
    const auto contents = Host::GridView3DContents::FromTableGroupList(list.get());
    EXPECT_FALSE(contents.ShowDateOnDepthPanel());
    EXPECT_EQ(contents.AllTableInfo()[0]->MonthDay(), "");

    // A row built directly with a null table reports no item.
    const Host::GridView3DTableInfo none(nullptr, "空", "0枚", "");
    EXPECT_FALSE(none.HasItem());
}

}  // namespace
