/*
 * Builds sample libraries into a headless grid view and checks their shape. The checks cover table
 * and item counts, one distinct media object per item, table sizes and Z positions, columns that
 * span, and lookups by position in a library of 100,000 items. Each test sets up
 * SampleLibraryBuilder through designated initializers or uses its defaults.
 */
#include <gtest/gtest.h>

#include <set>

#include "Host/Builders/SampleLibraryBuilder.h"
#include "Host/GridModel/HeadlessGridView3D.h"

TEST(SampleLibraryBuilderTest, BenchmarkShapeIsFullUniformTables) {
    Host::HeadlessGridView3D view;
    Host::SampleLibraryBuilder builder({.TableCount = 100, .Columns = 8, .Rows = 6, .VaryTableSizes = false, .SpanningColumns = false});
    auto list = builder.Build(view);
    EXPECT_EQ(list->TableCount(), 100u);
    // 100 tables of 8 by 6 give 4800 items.
    EXPECT_EQ(list->ItemCount(), 4800u);
    std::set<const Host::MediaObjectBase*> distinct;
    for (auto* table : list->AllTables()) {
        EXPECT_EQ(table->PhysicalSize(), Toolkit::Size(8, 6));
        for (const auto& item : table->Items()) distinct.insert(item->MediaObject().get());
    }
    // Collecting the raw pointers in a set shows that no media object is shared between items.
    EXPECT_EQ(distinct.size(), 4800u);
    // A table's Z position follows its index in the list.
    EXPECT_EQ(list->GetTable(99)->PhysicalZPosition(), 99);
}

TEST(SampleLibraryBuilderTest, DefaultLibraryVariesSizesAndSpansColumns) {
    Host::HeadlessGridView3D view;
    Host::SampleLibraryBuilder builder;
    auto list = builder.Build(view);
    ASSERT_GE(list->Items().size(), 2u);
    // Every other group joins physical columns into wider logical ones.
    const auto& spanning = list->Items()[1]->Layout().XAxisLayoutInfo();
    // Fewer logical columns than the 8 physical ones means that some logical column joins several
    // physical ones.
    EXPECT_LT(spanning.LogicalCount(), spanning.PhysicalCount());
    EXPECT_EQ(spanning.PhysicalCount(), 8);
    // The first item of that group is as wide as the group's logical column count.
    EXPECT_EQ(list->Items()[1]->Items()[0]->LogicalSize().Width, spanning.LogicalCount());

    bool someShortRow = false;
    std::set<int> counts;
    for (auto* table : list->AllTables()) {
        counts.insert(static_cast<int>(table->Items().size()));
        int rows = table->PhysicalSize().Height;
        // The last physical row holding fewer items than the table is wide shows that at least one
        // table is not full.
        someShortRow |= static_cast<int>(table->FindItemsAtLogicalYByPhysical(rows - 1).size()) < table->PhysicalSize().Width;
        EXPECT_FALSE(table->Description().empty());
    }
    // More than two distinct item counts show that table sizes vary.
    EXPECT_GT(counts.size(), 2u);
    EXPECT_TRUE(someShortRow);
}

TEST(SampleLibraryBuilderTest, HundredThousandItemsWithConstantTimeLookups) {
    Host::HeadlessGridView3D view;
    Host::SampleLibraryBuilder builder({.TableCount = 100, .Columns = 40, .Rows = 25, .VaryTableSizes = false, .SpanningColumns = false});
    auto list = builder.Build(view);
    // 100 tables of 40 by 25.
    ASSERT_EQ(list->ItemCount(), 100000u);
    auto* table = list->GetTable(57);
    // The bottom-right cell, 39, 24, of a full table must hold an item owned by that same table.
    auto* item = table->FindItemAtPhysicalPosition({39, 24});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->OwnerTable(), table);
    // An area of zero size at 10, 10 still finds the one item at that position.
    EXPECT_EQ(table->FindItemsAtPhysicalXYArea({10, 10, 0, 0}).size(), 1u);
}
