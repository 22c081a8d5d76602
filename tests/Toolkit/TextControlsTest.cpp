// Stock text box and progress bar: text typed, composed by an input method or set from code all
// raise TextChanged once and read back the same; the length limit and read-only hold against the
// user; the progress bar keeps the platform's range rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "EventSpy.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Form.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/ProgressBar.h"
#include "Toolkit/TextBox.h"

using namespace Toolkit;
using TestSupport::EventSpy;

namespace {

// Finds the first descendant of type W under the control's widget; Qt's findChild returns null
// when none exists, which the tests assert against.
template <typename W>
W* EditorOf(Control& c) {
    return Internal::WidgetOf(c)->findChild<W*>();
}

// Each character is sent as a press and release with key code 0 and the character as event text,
// so insertion relies on the text alone.
void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// The first event carries only a preedit string with no attributes; the second carries only the
// commit, so only the commit should reach Text().
void Commit(QWidget* w, const QString& preedit, const QString& commit) {
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(w, &composing);
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(w, &done);
}

TEST(TextBoxTest, TypedComposedAndCodeTextAllRaiseTextChanged) {
    // The single-line box is backed by a QLineEdit and the multi-line one by a QPlainTextEdit;
    // both must behave alike.
    for (bool multiline : {false, true}) {
        SCOPED_TRACE(multiline ? "multi-line" : "single line");
        Form form;
        auto& box = form.Controls().Add(std::make_unique<TextBox>());
        box.SetMultiline(multiline);
        // The spy records Text() inside each handler call, so Values() shows what a handler would
        // have seen.
        EventSpy<EventArgs, std::string> changes(box.TextChanged, [&](const EventArgs&) { return box.Text(); });
        QWidget* editor = multiline ? static_cast<QWidget*>(EditorOf<QPlainTextEdit>(box)) : EditorOf<QLineEdit>(box);
        ASSERT_NE(editor, nullptr);

        box.SetText("abc");
        EXPECT_EQ(changes.Values(), std::vector<std::string>{"abc"});
        box.SetText("abc");  // unchanged: no event
        EXPECT_EQ(changes.Count(), 1);

        Type(editor, "d");
        EXPECT_EQ(box.Text(), "abcd");
        // An input method's preedit is not text yet; the commit is.
        Commit(editor, QString::fromUtf8("しゃ"), QString::fromUtf8("写真"));
        EXPECT_EQ(box.Text(), "abcd写真");
        // The last recorded value already includes the commit, so the preedit "しゃ" never raised an
        // event with it.
        EXPECT_EQ(changes.Last().value, "abcd写真");

        box.Clear();
        EXPECT_EQ(box.Text(), "");
        EXPECT_EQ(changes.Last().value, "");
    }
}

TEST(TextBoxTest, LimitsApplyToTheUserNotToCode) {
    for (bool multiline : {false, true}) {
        SCOPED_TRACE(multiline ? "multi-line" : "single line");
        Form form;
        auto& box = form.Controls().Add(std::make_unique<TextBox>());
        box.SetMultiline(multiline);
        box.SetMaxLength(3);
        QWidget* editor = multiline ? static_cast<QWidget*>(EditorOf<QPlainTextEdit>(box)) : EditorOf<QLineEdit>(box);
        // With MaxLength 3, typing five characters keeps only the first three.
        Type(editor, "12345");
        EXPECT_EQ(box.Text(), "123");

        box.SetReadOnly(true);
        Type(editor, "x");
        EXPECT_EQ(box.Text(), "123");
        // Code sets nine characters on a read-only box with a limit of 3, showing neither limit
        // applies to SetText.
        box.SetText("from code");
        EXPECT_EQ(box.Text(), "from code");
    }
    // A box outside any form is enough to check argument validation.
    TextBox box;
    EXPECT_THROW(box.SetMaxLength(-1), ArgumentOutOfRangeException);
}

TEST(TextBoxTest, SwitchingToMultilineKeepsTextAndSettings) {
    Form form;
    auto& box = form.Controls().Add(std::make_unique<TextBox>());
    box.SetText("line one");
    box.SetReadOnly(true);
    // Switching editors after setting text and read-only; the new QPlainTextEdit must carry both
    // over.
    box.SetMultiline(true);
    auto* plain = EditorOf<QPlainTextEdit>(box);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->toPlainText().toStdString(), "line one");
    EXPECT_TRUE(plain->isReadOnly());
    box.AppendText("\nline two");
    EXPECT_EQ(plain->toPlainText().toStdString(), "line one\nline two");
    box.SelectAll();
    EXPECT_EQ(box.SelectedText(), "line one\nline two");
    // The editor fills the control.
    box.SetSize({150, 60});
    EXPECT_EQ(plain->size(), QSize(150, 60));
}

TEST(ProgressBarTest, RangeRules) {
    ProgressBar bar;
    bar.SetValue(50);
    bar.SetMaximum(30);  // value carried down
    EXPECT_EQ(bar.Value(), 30);
    // A minimum of 40 above the maximum of 30 pushes the maximum to 40, and the value 30 rises to
    // 40.
    bar.SetMinimum(40);  // maximum pushed up, value carried up
    EXPECT_EQ(bar.Maximum(), 40);
    EXPECT_EQ(bar.Value(), 40);
    bar.SetMaximum(100);
    bar.SetStep(25);
    bar.PerformStep();
    bar.PerformStep();
    // Steps of 25 from 40 give 65, 90, then 115 clamped to the maximum of 100.
    bar.PerformStep();  // stops at the end
    EXPECT_EQ(bar.Value(), 100);
    bar.Increment(-1000);
    // A decrement of 1000 clamps at the minimum of 40, and the native QProgressBar mirrors the
    // value and minimum.
    EXPECT_EQ(bar.Value(), 40);
    auto* native = EditorOf<QProgressBar>(bar);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->value(), 40);
    EXPECT_EQ(native->minimum(), 40);

    struct Bad {
        const char* what;
        std::function<void()> call;
    };
    // The range is now 40..100, so 39 and 101 fall outside it; each bad call must throw with
    // ParamName "value", and ADD_FAILURE fires if it returns.
    const Bad bad[] = {
        {"value below", [&] { bar.SetValue(39); }},
        {"value above", [&] { bar.SetValue(101); }},
        {"negative minimum", [&] { bar.SetMinimum(-1); }},
        {"negative maximum", [&] { bar.SetMaximum(-1); }},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        try {
            b.call();
            ADD_FAILURE();
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "value");
        }
    }
}

}  // namespace
