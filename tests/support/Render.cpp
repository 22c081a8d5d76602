/*
 * Makes bitmaps of controls in two ways. RenderControl has the control draw into a new 32-bpp ARGB
 * bitmap of its client size. GrabScreen reads back the screen pixels for the widget's rectangle
 * inside its top-level window. IsExposed and ShowAndExpose pump events until the form's window is
 * exposed, so that pixel reads see real window contents.
 */
#include "Render.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <filesystem>

#include "Toolkit/Application.h"
#include "Toolkit/Internal/ControlWidget.h"
#include "Toolkit/Internal/QtBridge.h"

namespace TestSupport {

std::unique_ptr<Toolkit::Bitmap> RenderControl(Toolkit::Control& control) {
    const Toolkit::Size size = control.ClientSize();
    auto bitmap = std::make_unique<Toolkit::Bitmap>(size.Width, size.Height, Toolkit::PixelFormat::Format32bppArgb);
    control.DrawToBitmap(*bitmap, control.ClientRectangle());
    return bitmap;
}

std::unique_ptr<Toolkit::Bitmap> GrabScreen(Toolkit::Control& control) {
    QWidget* widget = Toolkit::Internal::WidgetOf(control);
    if (!widget) throw std::logic_error("GrabScreen: the control is disposed");
    QWidget* window = widget->window();
    // grabWindow takes coordinates relative to the window, so the widget's offset within the
    // window is computed first.
    const QPoint origin = widget->mapTo(window, QPoint(0, 0));
    // Falls back to the primary screen when the window reports none.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QPixmap pixels = screen->grabWindow(window->winId(), origin.x(), origin.y(), widget->width(), widget->height());
    return Toolkit::Internal::BitmapFromQImage(pixels.toImage());
}

std::string SaveArtifactTo(const std::string& directory, const Toolkit::Bitmap& bitmap, const std::string& name) {
    std::filesystem::create_directories(directory);
    const std::string path = (std::filesystem::path(directory) / (name + ".png")).string();
    bitmap.Save(path);
    return path;
}

bool IsExposed(Toolkit::Control& control) {
    QWidget* widget = Toolkit::Internal::WidgetOf(control);
    if (!widget || !widget->isVisible()) return false;
    QWindow* window = widget->window()->windowHandle();
    return window && window->isExposed();
}

void ShowAndExpose(Toolkit::Form& form) {
    form.Show();
    // Pumps at most 100 times and returns whether or not the form became exposed; one further pass
    // then handles events queued by the exposure.
    for (int i = 0; i < 100 && !IsExposed(form); ++i) Toolkit::Application::DoEvents();
    Toolkit::Application::DoEvents();
}

}  // namespace TestSupport
