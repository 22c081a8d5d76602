// The property window: sized to the service's control (at least its design width), the message on
// black without a service, the refused services, and the control handed back to the service when
// the window closes or goes, so that the next window shows it again.
#include <gtest/gtest.h>

#include <memory>

#include "CommonControls/Dialogs/PropertyWindow.h"
#include "Host/Services/ServiceBase.h"
#include "Toolkit/Exceptions.h"
#include "Toolkit/Panel.h"
#include "support/Render.h"

using CommonControls::PropertyWindow;
using Toolkit::Size;

namespace {

std::unique_ptr<Toolkit::Control> PropertyControl(Size size) {
    auto panel = std::make_unique<Toolkit::Panel>();
    panel->SetSize(size);
    panel->SetBackColor(Toolkit::Color::FromArgb(255, 40, 60, 90));
    return panel;
}

TEST(PropertyWindowTest, SizesItselfToTheServiceControl) {
    struct Case { Size control; Size client; };
    const Case cases[] = {
        {{200, 300}, {292, 330}},
        {{292, 10}, {292, 40}},
        {{400, 120}, {400, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control.Width << "x" << c.control.Height);
        Host::ServiceBase service("写真");
        service.SetPropertyViewItem(PropertyControl(c.control));
        PropertyWindow window(&service);
        EXPECT_EQ(window.ClientSize(), c.client);
        ASSERT_EQ(window.PropertyControl(), service.PropertyViewItem());
        EXPECT_EQ(window.PropertyControl()->Parent(), &window);
        EXPECT_EQ(window.PropertyControl()->Location(), (Toolkit::Point{0, 30}));
        EXPECT_FALSE(window.MessageLabel().Visible());
        EXPECT_EQ(window.Text(), "プロパティ");
        if (c.control.Width == 200) {
            window.Show();
            TestSupport::SaveArtifact(*TestSupport::RenderControl(window), "property_window_control");
        }
    }
}

TEST(PropertyWindowTest, WithoutAServiceShowsOnlyTheMessageOnBlack) {
    PropertyWindow window;
    EXPECT_EQ(window.ClientSize(), (Size{292, 150}));
    EXPECT_EQ(window.PropertyControl(), nullptr);
    EXPECT_EQ(window.MessageLabel().Text(), "オブジェクトがありません");
    EXPECT_EQ(window.MessageLabel().TextAlign(), Toolkit::ContentAlignment::MiddleCenter);
    window.Show();
    auto picture = TestSupport::RenderControl(window);
    TestSupport::SaveArtifact(*picture, "property_window_empty");
    EXPECT_EQ(picture->GetPixel(10, 60), Toolkit::Color::Black());
    EXPECT_EQ(picture->GetPixel(280, 140), Toolkit::Color::Black());
    // The message itself is drawn in a light colour somewhere across the middle line.
    bool light = false;
    for (int x = 0; x < 292 && !light; ++x) {
        for (int y = 80; y < 100 && !light; ++y) light = picture->GetPixel(x, y).R() > 128;
    }
    EXPECT_TRUE(light) << "the message must be readable on the black";
}

TEST(PropertyWindowTest, RefusesAServiceWithoutAControl) {
    Host::ServiceBase bare;
    for (Host::ServiceBase* service : {static_cast<Host::ServiceBase*>(nullptr), &bare}) {
        try {
            PropertyWindow window(service);
            FAIL() << "no exception";
        } catch (const Toolkit::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "service");
        }
    }
}

TEST(PropertyWindowTest, TheControlGoesBackToTheServiceSoItCanBeShownAgain) {
    Host::ServiceBase service;
    service.SetPropertyViewItem(PropertyControl({200, 100}));
    Toolkit::Control* control = service.PropertyViewItem();

    // Shown and closed by the user: the window goes, the control stays with the service.
    auto first = std::make_unique<PropertyWindow>(&service);
    first->Show();
    EXPECT_TRUE(service.IsPropertyViewItemLent());
    EXPECT_THROW(PropertyWindow{&service}, Toolkit::InvalidOperationException) << "one window shows it at a time";
    first->Close();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_FALSE(service.IsPropertyViewItemLent());
    EXPECT_FALSE(control->IsDisposed());
    EXPECT_EQ(control->Parent(), nullptr);
    first.reset();

    // Destroyed without ever being closed.
    {
        PropertyWindow second(&service);
        EXPECT_EQ(second.PropertyControl(), control);
    }
    EXPECT_FALSE(control->IsDisposed());

    PropertyWindow third(&service);
    EXPECT_EQ(third.PropertyControl(), control);
    EXPECT_EQ(third.ClientSize(), (Size{292, 130}));
}

}  // namespace
