// Drag and drop: data objects, drops arriving through the platform's drag events, and drags
// started by a control through a replaceable handler.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>
#include <memory>
#include <vector>

#include "EventSpy.h"
#include "Input.h"
#include "Toolkit/Control.h"
#include "Toolkit/DragDrop.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Internal/DataObjectMime.h"

using namespace Toolkit;
using TestSupport::EventSpy;

namespace {

struct Payload {
    std::vector<int> ids;
};

class RecordingHandler : public DragDropHandler {
public:
    Control* source = nullptr;
    std::shared_ptr<DataObject> data;
    DragDropEffects allowed = DragDropEffects::None;
    DragDropEffects answer = DragDropEffects::Copy;
    DragDropEffects DoDragDrop(Control& s, std::shared_ptr<DataObject> d, DragDropEffects a) override {
        source = &s;
        data = std::move(d);
        allowed = a;
        return answer;
    }
};

}  // namespace

// A DataObject keeps one entry per Set call, so the three calls give three formats: the Payload
// type, the text and the file drop list. Typed values are looked up by their C++ type.
TEST(DataObjectTest, HoldsTypedValuesTextAndFiles) {
    DataObject data;
    data.SetData(Payload{{1, 2, 3}});
    data.SetText("テキスト");
    data.SetFileDropList({"/tmp/a.jpg", "/tmp/b.jpg"});
    ASSERT_TRUE(data.GetDataPresent<Payload>());
    EXPECT_EQ(data.GetData<Payload>()->ids, (std::vector<int>{1, 2, 3}));
    // Asking for a type that was never stored yields nullptr rather than throwing.
    EXPECT_EQ(data.GetData<int>(), nullptr);
    EXPECT_EQ(data.GetText(), "テキスト");
    EXPECT_EQ(data.GetFileDropList().size(), 2u);
    EXPECT_EQ(data.GetFormats().size(), 3u);
}

TEST(DataObjectTest, OtherApplicationsSeeTextAndUriListAndTheirDropsComeBack) {
    auto data = std::make_shared<DataObject>();
    data->SetData(Payload{{7}});
    data->SetFileDropList({"/tmp/x y.png"});
    // DataObjectMime wraps the shared DataObject as QMimeData, so other applications see its files
    // as a uri-list and its text as plain text.
    Internal::DataObjectMime mime(data);
    ASSERT_TRUE(mime.hasUrls());
    EXPECT_EQ(mime.urls().front(), QUrl::fromLocalFile("/tmp/x y.png"));
    EXPECT_EQ(Internal::DataObjectFromMime(&mime), data) << "in-process drops get the very object back";

    QMimeData foreign;
    // Of the two URLs, only the local file comes back as a path; the https URL is dropped.
    foreign.setUrls({QUrl::fromLocalFile("/home/u/p.jpg"), QUrl("https://example.invalid/q.jpg")});
    foreign.setText("hello");
    auto received = Internal::DataObjectFromMime(&foreign);
    EXPECT_EQ(received->GetFileDropList(), (std::vector<std::string>{"/home/u/p.jpg"})) << "only local files";
    EXPECT_EQ(received->GetText(), "hello");
    // Typed values cannot come from another application's QMimeData; only text and files are
    // converted.
    EXPECT_FALSE(received->GetDataPresent<Payload>());
}

TEST(ControlDragDropTest, DropReachesATargetThatAcceptsIt) {
    Control target;
    target.SetSize({50, 50});
    target.SetAllowDrop(true);
    // The spy records the DataObject pointer carried by each DragDrop, so the test can check that
    // the target receives the same object.
    EventSpy<DragEventArgs, std::shared_ptr<DataObject>> dropped(target.DragDrop,
                                                                 [](const DragEventArgs& e) { return e.DataPtr(); });
    // The target takes the drop only if its DragEnter handler sets an effect. Data without a
    // Payload leaves the effect at None, and that refuses the drop.
    target.DragEnter += [](Object*, DragEventArgs& e) {
        if (e.Data().GetDataPresent<Payload>()) e.SetEffect(DragDropEffects::Copy);
    };
    auto data = std::make_shared<DataObject>();
    data->SetData(Payload{{5}});
    // Input::Drop returns the effect the target settled on.
    EXPECT_EQ(TestSupport::Input::Drop(target, {10, 10}, data), DragDropEffects::Copy);
    ASSERT_EQ(dropped.Count(), 1);
    EXPECT_EQ(dropped[0].value, data);

    auto other = std::make_shared<DataObject>();
    other->SetText("not ours");
    EXPECT_EQ(TestSupport::Input::Drop(target, {10, 10}, other), DragDropEffects::None);
    EXPECT_EQ(dropped.Count(), 1) << "refused in DragEnter: no DragDrop";

    // With AllowDrop off, the drop is refused even for data that the DragEnter handler would
    // accept.
    target.SetAllowDrop(false);
    EXPECT_EQ(TestSupport::Input::Drop(target, {10, 10}, data), DragDropEffects::None);
    EXPECT_EQ(dropped.Count(), 1);
}

// Control::DoDragDrop hands the control, the data and the allowed effects to the installed
// handler, and returns the handler's answer unchanged (Move here, not the default Copy).
TEST(ControlDragDropTest, DoDragDropGoesThroughTheInstalledHandler) {
    auto handler = std::make_shared<RecordingHandler>();
    handler->answer = DragDropEffects::Move;
    ScopedDragDropHandler scope(handler);
    Control source;
    // This DataObject is built from a format name and a std::any value instead of from a typed Set
    // call.
    auto data = std::make_shared<DataObject>("custom", std::any(3));
    EXPECT_EQ(source.DoDragDrop(data, DragDropEffects::Copy | DragDropEffects::Move), DragDropEffects::Move);
    EXPECT_EQ(handler->source, &source);
    EXPECT_EQ(handler->data, data);
    EXPECT_EQ(handler->allowed, DragDropEffects::Copy | DragDropEffects::Move);
    // A null DataObject is rejected with ArgumentNullException.
    EXPECT_THROW(source.DoDragDrop(nullptr, DragDropEffects::Copy), ArgumentNullException);
}

// No handler is installed here, so the platform drag runs; without a display it returns None at
// once.
TEST(ControlDragDropTest, PlatformDragWithoutADisplayEndsAtOnce) {
    Control source;
    source.SetSize({10, 10});
    auto data = std::make_shared<DataObject>();
    data->SetText("x");
    EXPECT_EQ(source.DoDragDrop(data, DragDropEffects::Copy), DragDropEffects::None);
}
