// The on-screen view of one form model: a top-level QWidget with a child widget per control.
// The view mirrors the models through their change notifications and turns user input into
// forms::InputEvent values handed to a sink; it never calls the models' handlers itself.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/Form.h"

class QWindow;

namespace vorka::qtplatform {

using InputSink = std::function<void(const forms::InputEvent&)>;

// Model text to Qt: UTF-8 when it is valid UTF-8, else Latin-1.
QString toQString(const std::string& text);
// The font a form or control asks for, with the old Windows dialog font mapped to a free one.
QFont toQFont(const forms::Font& font);
// The font drawn `scale` times as large: its size in pixels of a 96 dpi design times the scale,
// whatever resolution Qt takes the desktop's fonts to have. Scale 1 leaves the font as it is.
QFont scaledFont(QFont font, int scale);
// A picture `scale` times as large, each pixel a block of scale x scale pixels of its colour.
QImage scaledPicture(const QImage& picture, int scale);

// A label that reports clicks and mouse movement instead of passing them to the window.
class ViewLabel : public QLabel {
public:
    ViewLabel(forms::Label& model, InputSink sink, int scale, QWidget* parent);
    void sync(forms::Property p);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    forms::Label& model_;
    InputSink sink_;
    int scale_;
};

// A picture box: shows the model's pixels (each as scale x scale pixels) and its printed lines,
// and hosts child controls. It may be moved into a foreign window, where it shows the pixels 1:1
// (the host's size is device pixels); a close request from there reaches the model as Close.
class ViewPicture : public QWidget {
public:
    ViewPicture(forms::PictureBox& model, InputSink sink, int scale, QWidget* parent);
    void sync(forms::Property p);
    const QImage& image() const { return image_; }
    bool hosted = false;
    // Device pixels to one of the model's pixels: 1 while hosted.
    int scale() const { return hosted ? 1 : scale_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    forms::PictureBox& model_;
    InputSink sink_;
    int scale_;
    QImage image_;  // the model's pixels 1:1
    mutable QImage shown_;  // as drawn at the current scale
};

class FormView : public QWidget {
public:
    // Each of the form's design pixels is drawn as scale x scale device pixels: its places, sizes,
    // fonts and pictures; mouse positions reach the model in design pixels.
    FormView(forms::Form& form, InputSink sink, int scale = 1);
    ~FormView() override;

    forms::Form& form() const { return form_; }
    int scale() const { return scale_; }
    // Stops following the models (before the view is deleted).
    void detach();

    // Where a maximized borderless form goes: the primary monitor, or the whole of a host window.
    void setFullArea(QRect area) { fullArea_ = area; }
    // Applies border, caption, place and the other window properties.
    void applyWindowProperties();
    void applyPlace();
    // Shows the changed rectangles of the pixels at (x, y), straight from their memory, which the
    // view keeps drawing from (on expose) until the next present.
    void present(const platform::PixelView& source, int x, int y, const std::vector<platform::Rect>& changed);
    QWidget* controlWidget(const std::string& name) const;
    ViewPicture* pictureWidget(const forms::PictureBox& box) const;
    // Gives a control the focus without reporting it back as the user's doing.
    void focusControl(const std::string& name);

    // Null for a view that puts its pixels on the X window itself (no Qt backing store).
    QPaintEngine* paintEngine() const override;

    // Told of every change of the form's caption after the view was made.
    std::function<void(const std::string&)> onCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* build(forms::Control& c);
    void syncControl(forms::Control& c, forms::Property p);
    void syncCommon(forms::Control& c, QWidget* w, forms::Property p);
    void repaintSurface();
    void watchWindow();
    bool fromChild(const QPoint& pos) const;
    void keyEvent(QKeyEvent* e, bool down);

    forms::Form& form_;
    InputSink sink_;
    const int scale_;
    class ScaledStyle* scaledStyle_ = nullptr;  // the controls' style when scaled; deleted with the view
    // Draws the part of `area` (client coordinates) that shows presented pixels.
    void paintPresented(QPainter& painter, const QRect& area) const;
    QRect presentedArea() const;

    QImage surface_;  // the background picture, Format_RGB32
    platform::PixelView presented_;  // the last presented pixels, owned by the program
    QPoint presentedAt_;
    bool direct_ = false;
    std::map<const forms::Control*, QWidget*> widgets_;
    std::map<QWidget*, forms::Control*> controls_;
    QWindow* watched_ = nullptr;
    QRect fullArea_;
    bool settingFocus_ = false;
    bool syncing_ = false;
};

}  // namespace vorka::qtplatform
