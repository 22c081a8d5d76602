// Data binding by property name: a control follows its source through PropertyChanged and writes
// user changes back, converts only where formatting allows, and reports unknown properties and type
// mismatches. The observable collection reports every change with the right items and indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "EventSpy.h"
#include "Toolkit/Binding.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/ObservableCollection.h"
#include "Toolkit/PropertyChanged.h"
#include "Toolkit/PropertyRegistry.h"
#include "Toolkit/TextBox.h"

using namespace Toolkit;
using TestSupport::EventSpy;

namespace {

// Each setter raises PropertyChanged with the property's name; Flag has no setter.
class Model : public Object, public INotifyPropertyChanged {
public:
    std::string Title() const { return m_title; }
    void SetTitle(std::string value) {
        m_title = std::move(value);
        PropertyChangedEventArgs e("Title");
        PropertyChanged.Raise(this, e);
    }
    int Count() const { return m_count; }
    void SetCount(int value) {
        m_count = value;
        PropertyChangedEventArgs e("Count");
        PropertyChanged.Raise(this, e);
    }
    bool Flag() const { return m_flag; }

private:
    std::string m_title = "first";
    int m_count = 3;
    bool m_flag = true;
};

// The static local's initializer runs the registration once per process, however many tests call
// this.
void RegisterModel() {
    static const bool done = [] {
        PropertyRegistry::Register<Model, std::string>("Title", &Model::Title, &Model::SetTitle);
        PropertyRegistry::Register<Model, int>("Count", &Model::Count, &Model::SetCount);
        // Registered with a getter only, which makes Flag read-only, so PropertyRegistry::Set on
        // it throws InvalidOperationException.
        PropertyRegistry::Register<Model, bool>("Flag", &Model::Flag);
        return true;
    }();
    (void)done;
}

TEST(BindingTest, ControlFollowsTheSourceAndWritesBack) {
    RegisterModel();
    Form form;
    auto& box = form.Controls().Add(std::make_unique<TextBox>());
    Model model;
    Binding& binding = Bindings::Of(box).Add("Text", model, "Title");
    EXPECT_EQ(box.Text(), "first");  // takes the value at once
    EXPECT_TRUE(binding.IsBinding());

    model.SetTitle("second");
    EXPECT_EQ(box.Text(), "second");

    // Records the name of every PropertyChanged the model raises from here on.
    EventSpy<PropertyChangedEventArgs, std::string> sourceChanges(model.PropertyChanged,
                                                                  [](const PropertyChangedEventArgs& e) { return e.PropertyName(); });
    box.SetText("typed");  // as if the user typed: the control's change goes back to the source
    EXPECT_EQ(model.Title(), "typed");
    // One change only: the write to the model raised one event, and updating the box from that
    // event did not write back again.
    EXPECT_EQ(sourceChanges.Count(), 1);  // and does not bounce back and forth

    // A one-way binding does not write back.
    auto& other = form.Controls().Add(std::make_unique<TextBox>());
    // Formatting is off and the update mode is Never, so this box only follows the model.
    Bindings::Of(other).Add("Text", model, "Title", false, DataSourceUpdateMode::Never);
    other.SetText("ignored");
    EXPECT_EQ(model.Title(), "typed");

    // Removing the binding stops the following.
    Bindings::Of(box).Remove(binding);
    // After the removal only `other` follows the model; `box` keeps its last text.
    model.SetTitle("third");
    EXPECT_EQ(box.Text(), "typed");
    EXPECT_EQ(other.Text(), "third");
}

TEST(BindingTest, FormattingConvertsAndMismatchesAreReported) {
    RegisterModel();
    Form form;
    auto& box = form.Controls().Add(std::make_unique<TextBox>());
    Model model;

    struct Bad {
        const char* what;
        std::function<void()> bind;
    };
    const Bad bad[] = {
        {"int to text without formatting", [&] { Bindings::Of(box).Add("Text", model, "Count"); }},
    };
    // A failed Add must throw InvalidCastException and leave no binding behind, which the Count of
    // 0 checks.
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        EXPECT_THROW(b.bind(), InvalidCastException);
    }
    EXPECT_EQ(Bindings::Of(box).Count(), 0);
    // An unknown source member and an unknown control property both throw NotImplementedException.
    EXPECT_THROW(Bindings::Of(box).Add("Text", model, "NoSuchMember"), NotImplementedException);
    EXPECT_THROW(Bindings::Of(box).Add("NoSuchProperty", model, "Title"), NotImplementedException);
    EXPECT_THROW(PropertyRegistry::Set(model, "Flag", std::any(false)), InvalidOperationException);
    // A string given for the int property Count is a type mismatch and throws
    // InvalidCastException.
    EXPECT_THROW(PropertyRegistry::Set(model, "Count", std::any(std::string("1"))), InvalidCastException);

    // With formatting on, 3 shows as "3", and typed "40" is parsed back into 40; "forty" cannot be
    // parsed and throws.
    Bindings::Of(box).Add("Text", model, "Count", true);
    EXPECT_EQ(box.Text(), "3");
    model.SetCount(12);
    EXPECT_EQ(box.Text(), "12");
    box.SetText("40");
    EXPECT_EQ(model.Count(), 40);
    EXPECT_THROW(box.SetText("forty"), InvalidCastException);
    // The box's Text is already bound, so a second binding on it throws ArgumentException.
    EXPECT_THROW(Bindings::Of(box).Add("Text", model, "Title"), ArgumentException);  // already bound

    // Format and Parse take over the conversion.
    auto& shown = form.Controls().Add(std::make_unique<TextBox>());
    // Built on its own and added afterwards; Format turns 40 into "40 枚", and no Parse is set.
    auto custom = std::make_unique<Binding>("Text", model, "Count");
    custom->Format = [](const std::any& v) { return std::any(std::to_string(std::any_cast<int>(v)) + " 枚"); };
    Bindings::Of(shown).Add(std::move(custom));
    EXPECT_EQ(shown.Text(), "40 枚");

    // A disposed control's bindings go with it.
    box.Dispose();
    EXPECT_FALSE(Bindings::Has(box));
    // The source changes with no bound control left; any throw here would fail the test.
    model.SetCount(1);
}

// Trace: [a] → [a,c] → Insert b at 1 → [a,b,c] → Set 0 → [A,b,c] → Move 2 to 0 → [c,A,b] → Remove
// b at index 2 → [c,A]. Removing "zz" finds nothing and raises no event, and Clear raises Reset.
TEST(ObservableCollectionTest, ReportsEachChange) {
    ObservableCollection<std::string> items;
    struct Seen {
        NotifyCollectionChangedAction action;
        std::vector<std::string> added, removed;
        int newIndex, oldIndex;
    };
    std::vector<Seen> seen;
    items.CollectionChanged += [&](Object*, NotifyCollectionChangedEventArgs<std::string>& e) {
        seen.push_back({e.Action(), e.NewItems(), e.OldItems(), e.NewStartingIndex(), e.OldStartingIndex()});
    };
    EventSpy<PropertyChangedEventArgs, std::string> props(items.PropertyChanged, [](const PropertyChangedEventArgs& e) { return e.PropertyName(); });

    items.Add("a");
    items.Add("c");
    items.Insert(1, "b");
    items.Set(0, "A");
    items.Move(2, 0);
    EXPECT_TRUE(items.Remove("b"));
    EXPECT_FALSE(items.Remove("zz"));
    EXPECT_EQ(items.Items(), (std::vector<std::string>{"c", "A"}));
    items.Clear();

    using A = NotifyCollectionChangedAction;
    const std::vector<std::tuple<A, std::vector<std::string>, std::vector<std::string>, int, int>> expected = {
        {A::Add, {"a"}, {}, 0, -1},       {A::Add, {"c"}, {}, 1, -1},   {A::Add, {"b"}, {}, 1, -1},
        {A::Replace, {"A"}, {"a"}, 0, 0}, {A::Move, {"c"}, {"c"}, 0, 2}, {A::Remove, {}, {"b"}, -1, 2},
        {A::Reset, {}, {}, -1, -1},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].action, std::get<0>(expected[i]));
        EXPECT_EQ(seen[i].added, std::get<1>(expected[i]));
        EXPECT_EQ(seen[i].removed, std::get<2>(expected[i]));
        EXPECT_EQ(seen[i].newIndex, std::get<3>(expected[i]));
        EXPECT_EQ(seen[i].oldIndex, std::get<4>(expected[i]));
    }
    // Count changes only with the number of items; "Item[]" with every change.
    const std::vector<std::string> names = props.Values();
    // Count is raised five times: three adds, one remove and the clear; Replace and Move leave the
    // number of items alone.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Count"), 5);

    // The collection is empty after Clear, so index 1 is past the end for Insert and index 0 is
    // past the end for RemoveAt.
    EXPECT_THROW(items.Insert(1, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(items.RemoveAt(0), ArgumentOutOfRangeException);
    items.Add("x");
    // This handler changes the collection from inside the notification, so the next Add must throw
    // InvalidOperationException.
    items.CollectionChanged += [&](Object*, NotifyCollectionChangedEventArgs<std::string>&) { items.Add("again"); };
    EXPECT_THROW(items.Add("y"), InvalidOperationException);  // no change from inside the notification
}

}  // namespace
