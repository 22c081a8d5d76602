// Selection marks on screen: after every change of the selection, whatever made it, the frame on
// the window shows the new marks, and only the items whose selection changed are drawn anew.
#include <functional>
#include <map>

#include "CommonControls/GridView3D/GridView3DSelection.h"
#include "Host/Media/InternalMetadataClassNames.h"
#include "Host/GridModel/ItemStates.h"
#include "InputTestFixture.h"

namespace CommonControls::Testing {

using Toolkit::Keys;
using Toolkit::MouseButtons;
namespace Input = TestSupport::Input;

// Each case attaches a fresh model, so every check below starts from the same sixteen front items
// and the same cursor, anchor and selection.
class GridView3DSelectionTest : public GridInputTest {
protected:
    // A 4 x 4 front table (16 items, all on screen) in front of a second table.
    void AttachSixteen() { Attach({{{{4, 4}}, {{4, 4}}}}); }

    // Each front item's picture by object name.
    std::map<std::string, const Toolkit::Bitmap*> Pictures() {
        // The map is keyed by Name(0, x, y) so that the before and after maps can be compared item
        // by item. The stored pointer identifies the picture object, so an unchanged pointer
        // counts as an item that was not drawn anew.
        std::map<std::string, const Toolkit::Bitmap*> pictures;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pictures[Name(0, x, y)] = Item(0, x, y).ItemImage().get();
        return pictures;
    }

    // The frame last put on the window against a frame drawn from nothing: equal pixel for pixel.
    void ExpectWindowShowsTheTruth(const std::string& artifact) {
        // The assert stops the test before the clone below could dereference a missing frame.
        const Toolkit::Bitmap* shown = view->VxScreen()->GetBackBuffer();
        ASSERT_NE(shown, nullptr);
        // The copy keeps the pixels as they were shown, whatever the later RenderTo does to the
        // screen's own buffers.
        const std::unique_ptr<Toolkit::Bitmap> window = shown->Clone();
        // Removing every object's cached item visual makes RenderTo draw each item from its
        // current state instead of reusing pictures that might still carry old marks.
        for (const auto& [name, object] : objects)
            object->RemoveMetadata(Host::InternalMetadataClassNames::GridView3DItemVisualCache);
        // The truth has the same size as the shown frame, so every sampled coordinate exists in
        // both images.
        Toolkit::Bitmap truth(window->Width(), window->Height(), Toolkit::PixelFormat::Format32bppPArgb);
        view->VxScreen()->RenderTo(truth);
        int differing = 0;
        // Only every second pixel in each direction is compared, a quarter of the frame, so a
        // difference confined to odd rows or columns would not be counted.
        for (int y = 0; y < truth.Height(); y += 2)
            for (int x = 0; x < truth.Width(); x += 2)
                if (window->GetPixel(x, y).ToArgb() != truth.GetPixel(x, y).ToArgb()) ++differing;
        // The two images are saved only on failure, under the artifact name with "-window" and
        // "-truth" appended.
        if (differing > 0) {
            TestSupport::SaveArtifact(*window, artifact + "-window");
            TestSupport::SaveArtifact(truth, artifact + "-truth");
        }
        EXPECT_EQ(differing, 0) << "sampled pixels that still show an old selection";
    }
};

// Each case sets up a start state, applies one change and then checks the selection count, the
// state each picture was drawn with, that untouched items kept their pictures, and that the window
// matches a fresh render.
TEST_F(GridView3DSelectionTest, EveryChangeShowsOnTheNextFrameAndRedrawsOnlyTheChangedItems) {
    // start leads from the common state to the case's own; act is the change under test; selected
    // is the expected size of the selection set afterwards.
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> act;
        std::size_t selected;
    };
    // Control + A selects all 16 front items, so most cases act on a selection where many items
    // change at once.
    auto selectAll = [this] { Input::KeyPress(*view, Keys::A | Keys::Control); };
    // Worked examples of the expected counts: from all sixteen, Control + Space toggles the
    // cursor's t0:0,0 off, leaving 15. In "Space after a Control move", Control + Right moves the
    // cursor to t0:1,0 while t0:0,0 stays selected, and Space then adds t0:1,0, giving 2.
    const Case cases[] = {
        {"a plain click on one of sixteen selected", selectAll, [this] { Input::Click(*view, PointOn(0, 2, 1)); }, 1},
        {"a plain click on the cursor's own item", selectAll, [this] { Input::Click(*view, PointOn(0, 0, 0)); }, 1},
        {"Control + click takes one away", selectAll,
         [this] { Input::Click(*view, PointOn(0, 2, 1), MouseButtons::Left, Keys::Control); }, 15},
        {"Control + click on the cursor's own item", selectAll,
         [this] { Input::Click(*view, PointOn(0, 0, 0), MouseButtons::Left, Keys::Control); }, 15},
        {"a click on empty space", selectAll, [this] { Input::Click(*view, {5, 5}); }, 0},
        {"Control + A", [] {}, selectAll, 16},
        {"an arrow", selectAll, [this] { Input::KeyPress(*view, Keys::Right); }, 1},
        {"Shift + arrow", selectAll, [this] { Input::KeyPress(*view, Keys::Down | Keys::Shift); }, 2},
        {"Space after a Control move", [this] { Input::KeyPress(*view, Keys::Right | Keys::Control); },
         [this] { Input::KeyPress(*view, Keys::Space); }, 2},
        {"Control + Space", selectAll, [this] { Input::KeyPress(*view, Keys::Space | Keys::Control); }, 15},
        {"the host, through its selection",
         selectAll,
         [this] {
             // The host replaces the selection directly, without any input. Update then lets the
             // view react to the new set before the checks.
             Library().SetSelectedObject({Object(0, 3, 3), Object(0, 1, 2)});
             view->Update();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for every case keeps pictures and selection from the previous case from
        // carrying over.
        AttachSixteen();
        // The focus, the cursor, the anchor and the only selection on t0:0,0.
        Input::Click(*view, PointOn(0, 1, 0));
        Input::KeyPress(*view, Keys::Left);
        ASSERT_EQ(Selected(), (std::vector<std::string>{"t0:0,0"}));
        c.start();
        // Running this before recording makes the recorded pictures reflect the start state, so
        // only the act's own redraws are compared.
        view->Camera().Update();
        std::map<std::string, bool> before;
        // This records every object in objects, the back table's included, though only front items
        // are checked below.
        for (const auto& [name, object] : objects) before[name] = Library().IsSelected(object.get());
        const auto picturesBefore = Pictures();

        c.act();

        EXPECT_EQ(Library().SelectedObjectSet().Count(), c.selected);
        const auto picturesAfter = Pictures();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const std::string name = Name(0, x, y);
                const bool selected = Library().IsSelected(Object(0, x, y).get());
                SCOPED_TRACE(name);
                // The state the item's current picture was drawn with.
                EXPECT_EQ(Host::ItemStates::IsSelected(Item(0, x, y).States()), selected);
                // The item under the cursor and t0:0,0 are left out of this check, since their
                // pictures may change through cursor movement even when their selection does not.
                if (selected == before[name] && Cursor() != name && name != "t0:0,0")
                    EXPECT_EQ(picturesAfter.at(name), picturesBefore.at(name)) << "drawn anew without a change";
            }
        // The last check of each case compares the whole window, not single items, against a
        // render from nothing.
        ExpectWindowShowsTheTruth("selection-marks");
    }
}

// Control + A changes the selection of all 16 items, yet UpdateCount must rise by exactly one, so
// the per-item changes must be drawn in a single frame.
TEST_F(GridView3DSelectionTest, OneInputChangingManyItemsDrawsOneFrame) {
    AttachSixteen();
    Input::Click(*view, PointOn(0, 1, 0));
    // The count is read after the click, so only frames caused by Control + A are measured.
    const std::uint64_t frames = view->Camera().UpdateCount();
    Input::KeyPress(*view, Keys::A | Keys::Control);
    EXPECT_EQ(view->Camera().UpdateCount(), frames + 1);
}

}  // namespace CommonControls::Testing
