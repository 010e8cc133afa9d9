#include "platform/qt/FormView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QRegion>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "forms/SecretText.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/ScaledStyle.h"
#include "platform/qt/X11Support.h"

namespace vorka::qtplatform {

using forms::InputEvent;
using forms::Property;
using Kind = forms::InputEvent::Kind;

namespace {

// Checks the lead bytes and that enough continuation bytes follow. In Latin-1 "caf\xE9" the last
// byte announces two more that are not there, so the text is rejected and toQString reads it as
// Latin-1.
bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // i + extra is the index of the sequence's last byte; testing it first keeps the loop
        // below inside the string.
        if (extra && i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

QColor toColor(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u)); }

// Text box models hold UTF-8 like every other text; the password number converts it to its own
// single-byte code page itself. Typed text goes straight into a SecretText, with no QByteArray
// or std::string in between to be freed with the characters still in it.
forms::SecretText toTextBox(QStringView text) {
    forms::SecretText out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD;  // a lone half of a pair, as Qt's own conversion does
        if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else if (c < 0x800) {
            out.append(static_cast<char>(0xC0 | (c >> 6)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.append(static_cast<char>(0xE0 | (c >> 12)));
            out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.append(static_cast<char>(0xF0 | (c >> 18)));
            out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (c & 0x3F)));
        }
        c = 0;
    }
    return out;
}

// Zeroes the whole buffer of a Qt string where it is, the part past its end that longer text left
// there included. Copies of a QString share its buffer, so this reaches the characters wherever
// Qt keeps them; a string that does not own its buffer (a literal) has nothing of ours to clear.
void wipeInPlace(const QString& s) {
    const auto& d = s.data_ptr();
    if (!d.isMutable()) return;
    auto* begin = const_cast<char16_t*>(d.data()) - d.freeSpaceAtBegin();
    forms::WipeBytes(begin, static_cast<size_t>(s.capacity()) * sizeof(char16_t));
}

// Room for a password box's text: while the typing fits, Qt does not grow the edit's buffer, so it
// frees no buffer that still holds a part of the password.
constexpr int PasswordRoom = 64;

// Leaves a password edit empty with nothing of what was typed in it left in memory: its text
// buffer (which QLineEdit::text() shares) is zeroed in place before the edit lets it go, and the
// edit gets a fresh empty one with room to spare. Its undo steps go with the new text, and what it
// draws and lays out is only the echo character.
void clearPasswordEdit(QLineEdit* edit) {
    const QSignalBlocker quiet(edit);  // none of this is the user's typing
    wipeInPlace(edit->text());
    QString room;
    room.reserve(PasswordRoom);
    edit->setText(room);  // the edit now shares this empty buffer; typing fills it in place
}

Qt::Alignment toAlignment(forms::Alignment a) {
    switch (a) {
    case forms::Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case forms::Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case forms::Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// The position in the model's pixels: a view drawn `scale` times as large divides by the scale.
InputEvent mouseEvent(Kind kind, const std::string& control, int buttons, Qt::KeyboardModifiers mods, QPointF pos,
                      int scale) {
    if (scale > 1) pos /= scale;
    InputEvent e;
    e.kind = kind;
    e.control = control;
    e.button = buttons;
    e.shift = shiftState(mods);
    e.x = static_cast<float>(pos.x());
    e.y = static_cast<float>(pos.y());
    return e;
}

InputEvent controlEvent(Kind kind, const std::string& control) {
    InputEvent e;
    e.kind = kind;
    e.control = control;
    return e;
}

}  // namespace

// The fallback cannot fail, because Latin-1 maps each byte to exactly one character.
QString toQString(const std::string& text) {
    if (validUtf8(text)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont toQFont(const forms::Font& font) {
    QFont f;
    if (font.name == "MS Sans Serif" || font.name.empty()) {
        // The narrow cut keeps captions written for the old bitmap font inside their boxes.
        f.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    } else {
        f.setFamilies({toQString(font.name), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    }
    // A size of zero or less keeps the default size of QFont, which does not accept such point
    // sizes.
    if (font.size > 0) f.setPointSizeF(font.size);
    f.setBold(font.bold);
    return f;
}

QFont scaledFont(QFont font, int scale) {
    if (scale <= 1) return font;
    // Points are taken at the design's 96 dpi, not at the resolution Qt gives the desktop's fonts:
    // that resolution is what the scale already stands for, and the text must fill its box as it
    // does at scale 1.
    const double designPixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(designPixels * scale))));
    return font;
}

QImage scaledPicture(const QImage& picture, int scale) {
    if (scale <= 1 || picture.isNull()) return picture;
    // Nearest neighbour: the pictures are pixel art, a smoothed one would look blurred.
    return picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// ---- ViewLabel ------------------------------------------------------------------------------
ViewLabel::ViewLabel(forms::Label& model, InputSink sink, int scale, QWidget* parent)
    : QLabel(parent), model_(model), sink_(std::move(sink)), scale_(scale) {
    setMouseTracking(true);
    setWordWrap(true);
}

// Caption and alignment both arrive under Text. Place, font, colours and the other shared
// properties are handled by syncCommon before this is called.
void ViewLabel::sync(Property p) {
    if (p == Property::Text) {
        setText(toQString(model_.caption()));
        setAlignment(toAlignment(model_.alignment()));
    }
}

void ViewLabel::mousePressEvent(QMouseEvent* e) {
    sink_(mouseEvent(Kind::MouseDown, model_.name(), mouseButtons(e->button()), e->modifiers(), e->position(),
                     scale_));
    e->accept();
}

void ViewLabel::mouseReleaseEvent(QMouseEvent* e) {
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // Testing the position lets the user cancel a click by dragging off the label.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        sink_(controlEvent(Kind::Click, model_.name()));
    e->accept();
}

void ViewLabel::mouseMoveEvent(QMouseEvent* e) {
    sink_(mouseEvent(Kind::MouseMove, model_.name(), mouseButtons(e->buttons()), e->modifiers(), e->position(),
                     scale_));
    e->accept();
}

// ---- ViewPicture ----------------------------------------------------------------------------
ViewPicture::ViewPicture(forms::PictureBox& model, InputSink sink, int scale, QWidget* parent)
    : QWidget(parent), model_(model), sink_(std::move(sink)), scale_(scale) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewPicture::sync(Property p) {
    if (p == Property::Picture) {
        image_ = toImage(model_.picture());
        shown_ = QImage();
    }
    if (p == Property::Picture || p == Property::Text || p == Property::Colours || p == Property::Font) update();
}

void ViewPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toColor(model_.backColor()));
    if (!image_.isNull()) {
        if (scale() == 1) {
            painter.drawImage(0, 0, image_);
        } else {
            if (shown_.size() != image_.size() * scale()) shown_ = scaledPicture(image_, scale());
            painter.drawImage(0, 0, shown_);
        }
    }
    if (!model_.printed().empty()) {
        painter.setPen(toColor(model_.foreColor()));
        painter.setFont(font());
        const QFontMetrics metrics(font());
        int y = metrics.ascent();
        for (const std::string& line : model_.printed()) {
            painter.drawText(0, y, toQString(line));
            y += metrics.height();
        }
    }
    if (model_.hasBorder()) {
        painter.setPen(QColor(Qt::darkGray));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ViewPicture::mousePressEvent(QMouseEvent* e) {
    sink_(mouseEvent(Kind::MouseDown, model_.name(), mouseButtons(e->button()), e->modifiers(), e->position(),
                     scale()));
    e->accept();
}

void ViewPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        sink_(controlEvent(Kind::Click, model_.name()));
    e->accept();
}

void ViewPicture::mouseMoveEvent(QMouseEvent* e) {
    sink_(mouseEvent(Kind::MouseMove, model_.name(), mouseButtons(e->buttons()), e->modifiers(), e->position(),
                     scale()));
    e->accept();
}

void ViewPicture::closeEvent(QCloseEvent* e) {
    // Only a host window can ask a picture to close; the model decides what happens.
    e->ignore();
    // A picture that is not hosted swallows the request without telling the model.
    if (hosted) sink_(controlEvent(Kind::Close, model_.name()));
}

// ---- FormView -------------------------------------------------------------------------------
FormView::FormView(forms::Form& form, InputSink sink, int scale)
    : QWidget(nullptr), form_(form), sink_(std::move(sink)), scale_(std::max(1, scale)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A full-screen window on X puts the presented pixels on the screen itself: no copy of the
    // whole window in Qt's backing store, no per-pixel pass, only the rectangles that changed.
    if (form_.maximized && form_.border == forms::BorderStyle::None && x11::available() && form_.controls().empty()) {
        direct_ = true;
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    setAttribute(Qt::WA_QuitOnClose, false);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    form_.view = this;
    form_.onChanged = [this](Property p) {
        switch (p) {
        case Property::Text:
            setWindowTitle(toQString(form_.caption()));
            if (onCaption) onCaption(form_.caption());
            break;
        case Property::Place: applyPlace(); break;
        case Property::Picture:
        case Property::Colours: repaintSurface(); break;
        case Property::Font: setFont(scaledFont(toQFont(form_.font), scale_)); break;
        default: break;
        }
    };
    applyWindowProperties();
    for (forms::Control* c : form_.controls()) build(*c);
}

FormView::~FormView() {
    // A password box's text goes with its window, wherever Qt kept it.
    for (auto& [control, widget] : widgets_)
        if (auto* edit = dynamic_cast<QLineEdit*>(widget); edit && edit->echoMode() == QLineEdit::Password)
            clearPasswordEdit(edit);
    detach();
    if (scaledStyle_) {
        // The controls go after this body has run; the style they draw with goes first.
        for (auto& [control, widget] : widgets_) widget->setStyle(nullptr);
        delete scaledStyle_;
    }
    if (direct_ && internalWinId()) x11::forget(internalWinId());
    // QWidget's destructor destroys the window handle after this one has run: nothing of ours may
    // hear of it any more.
    if (watched_) {
        watched_->removeEventFilter(this);
        disconnect(watched_, nullptr, this, nullptr);
        watched_ = nullptr;
    }
}

void FormView::detach() {
    // If another view has taken over the form in the meantime, its registration and hook are left
    // alone.
    if (form_.view == this) {
        form_.view = nullptr;
        form_.onChanged = nullptr;
    }
    // The controls must still be alive here, because the loop writes through their pointers. The
    // cast is needed since the map's keys are const.
    for (auto& [control, widget] : widgets_) const_cast<forms::Control*>(control)->onChanged = nullptr;
}

void FormView::applyWindowProperties() {
    Qt::WindowFlags flags = Qt::Window;
    switch (form_.border) {
    case forms::BorderStyle::None: flags |= Qt::FramelessWindowHint; break;
    case forms::BorderStyle::FixedDialog: flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    case forms::BorderStyle::Sizable: break;
    }
    if (form_.border != forms::BorderStyle::None) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (form_.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (form_.controlBox && form_.border == forms::BorderStyle::Sizable)
            flags |= Qt::WindowMinMaxButtonsHint;
    }
    if (form_.topmost()) flags |= Qt::WindowStaysOnTopHint;
    if (windowFlags() != flags) setWindowFlags(flags);
    setWindowTitle(toQString(form_.caption()));
    setFont(scaledFont(toQFont(form_.font), scale_));
    applyPlace();
    repaintSurface();
}

void FormView::applyPlace() {
    if (form_.maximized && form_.border == forms::BorderStyle::None) {
        // A saver window must cover its whole area even with no window manager to maximise it.
        if (fullArea_.isValid()) setGeometry(fullArea_);
        else if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
        return;
    }
    const forms::Rect r = form_.place();
    const int w = std::max(1, r.w) * scale_, h = std::max(1, r.h) * scale_;
    if (form_.border == forms::BorderStyle::FixedDialog) setFixedSize(w, h);
    setGeometry(r.x * scale_, r.y * scale_, w, h);
}

void FormView::repaintSurface() {
    // A window that draws itself keeps no image of its own: its background is black, drawn on X.
    if (direct_) {
        update();
        return;
    }
    if (surface_.size() != size() || surface_.isNull()) surface_ = QImage(size(), QImage::Format_RGB32);
    surface_.fill(toColor(form_.backColor()));
    if (!form_.background().empty()) {
        QPainter painter(&surface_);
        painter.drawImage(0, 0, scaledPicture(toImage(form_.background()), scale_));
    }
    update();
}

// With no paint engine a QPainter cannot be opened on this widget, which is why paintEvent returns
// from its direct branch before creating one.
QPaintEngine* FormView::paintEngine() const { return direct_ ? nullptr : QWidget::paintEngine(); }

// The part of the presented image that lies inside the window, in window coordinates. An image 640
// wide at x = -10 leaves x = 0 and a width of 630.
QRect FormView::presentedArea() const {
    if (!presented_.pixels) return {};
    return QRect(presentedAt_, QSize(presented_.width, presented_.height)).intersected(rect());
}

// Draws only where the requested area and the image overlap. The stride counts pixels, so it is
// multiplied by 4 to give the bytes per line that QImage expects.
void FormView::paintPresented(QPainter& painter, const QRect& area) const {
    const QRect shown = area.intersected(presentedArea());
    if (shown.isEmpty()) return;
    // The program's pixels as an image, without a copy: 0x00RRGGBB reads as opaque RGB32.
    const QImage pixels(reinterpret_cast<const uchar*>(presented_.pixels), presented_.width, presented_.height,
                        static_cast<qsizetype>(presented_.stride) * 4, QImage::Format_RGB32);
    // The source rectangle is in image coordinates: with the image at (80, 60), window point (100,
    // 80) reads image point (20, 20).
    painter.drawImage(shown, pixels, shown.translated(-presentedAt_));
}

void FormView::present(const platform::PixelView& source, int x, int y, const std::vector<platform::Rect>& changed) {
    const bool moved = !presented_.pixels || presentedAt_ != QPoint(x, y) || presented_.width != source.width ||
                       presented_.height != source.height;
    presented_ = source;
    presentedAt_ = QPoint(x, y);
    if (!isVisible() || !source.pixels) return;
    // Shown at once: the saver sleeps between ticks and does not return to the event loop.
    if (direct_) {
        if (moved) {
            x11::fillBlack(winId(), 0, 0, width(), height());
            x11::putPixels(winId(), source, {0, 0, source.width, source.height}, x, y);
        } else {
            for (const platform::Rect& r : changed) x11::putPixels(winId(), source, r, x + r.x, y + r.y);
        }
        x11::flush();
        return;
    }
    if (moved) {
        repaint();
        return;
    }
    // One paint and one flush for all of them: on Wayland each flush is a commit of the window's
    // buffer with these rectangles as its damage.
    QRegion region;
    for (const platform::Rect& r : changed) region += QRect(x + r.x, y + r.y, r.w, r.h).intersected(rect());
    if (!region.isEmpty()) repaint(region);
}

void FormView::paintEvent(QPaintEvent* e) {
    const QRect r = e->rect();
    if (direct_) {
        // Exposed again: black around the drawing area, the last presented pixels inside it.
        const QRect shown = r.intersected(presentedArea());
        for (const QRect& part : QRegion(r).subtracted(QRegion(shown)))
            x11::fillBlack(winId(), part.x(), part.y(), part.width(), part.height());
        if (!shown.isEmpty())
            x11::putPixels(winId(), presented_,
                           {shown.x() - presentedAt_.x(), shown.y() - presentedAt_.y(), shown.width(), shown.height()},
                           shown.x(), shown.y());
        x11::flush();
        return;
    }
    // Rectangle by rectangle: a present's region is a few small boxes far apart, not the box
    // around them. The background only where no presented pixels cover it.
    QPainter painter(this);
    const QRegion background = e->region().subtracted(QRegion(presentedArea()));
    for (const QRect& part : background) painter.drawImage(part, surface_, part);
    for (const QRect& part : e->region()) paintPresented(painter, part);
}

void FormView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The surface has to match the window size, since paintEvent copies from it with the same
    // coordinates.
    repaintSurface();
}

bool FormView::fromChild(const QPoint& pos) const { return childAt(pos) != nullptr; }

void FormView::mousePressEvent(QMouseEvent* e) {
    if (fromChild(e->position().toPoint())) return;
    sink_(mouseEvent(Kind::MouseDown, {}, mouseButtons(e->button()), e->modifiers(), e->position(), scale_));
}

void FormView::mouseMoveEvent(QMouseEvent* e) {
    if (fromChild(e->position().toPoint())) return;
    sink_(mouseEvent(Kind::MouseMove, {}, mouseButtons(e->buttons()), e->modifiers(), e->position(), scale_));
}

void FormView::closeEvent(QCloseEvent* e) {
    // The window system asks; the form model decides whether and how it closes.
    e->ignore();
    sink_(controlEvent(Kind::Close, {}));
}

void FormView::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Qt sends this change for losing activation as well; only gaining it is reported.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) sink_(controlEvent(Kind::Activate, {}));
}

void FormView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The native window handle may not exist before the first show, and changed flags can replace
    // it, so each show checks it again.
    watchWindow();
}

void FormView::watchWindow() {
    QWindow* window = windowHandle();
    if (!window || window == watched_) return;
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    window->installEventFilter(this);
    // The captured pointer is only compared, never followed. If an older window dies late, the
    // comparison keeps it from clearing a newer watched_.
    connect(window, &QObject::destroyed, this, [this, window] {
        if (watched_ == window) watched_ = nullptr;
    });
}

void FormView::keyEvent(QKeyEvent* e, bool down) {
    // Holding a key sends one press: the saver steps the volume once per press.
    if (e->isAutoRepeat()) return;
    const int key = virtualKey(e->key(), keyModifiers(e->modifiers(), e->nativeVirtualKey()));
    QWidget* focus = focusWidget();
    // Keys typed into a control reach the form only with key preview on; Enter and Escape always
    // do, for the default and cancel buttons.
    const bool formSees = form_.keyPreview || !focus || focus == this || dynamic_cast<ViewLabel*>(focus) ||
                          dynamic_cast<ViewPicture*>(focus);
    if (!formSees && !(down && (key == forms::vk::Return || key == forms::vk::Escape))) return;
    InputEvent event;
    event.kind = down ? Kind::KeyDown : Kind::KeyUp;
    event.key = key;
    event.shift = shiftState(e->modifiers());
    sink_(event);
}

namespace {

// A key typed over the selected text of a password edit. Qt would copy the selected characters
// into a string of its own (for its accessibility report) and free that copy as it is, so the
// selection is taken out here first, in place, with the old buffer zeroed. A character typed then
// goes on into the edit as usual; Backspace or Delete has done its work and is used up. True when
// the key is used up.
bool typeOverPasswordSelection(QLineEdit* edit, const QKeyEvent* key) {
    if (edit->echoMode() != QLineEdit::Password || !edit->hasSelectedText() || edit->isReadOnly()) return false;
    const bool erases = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    const bool types = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!erases && !types) return false;
    const int start = edit->selectionStart(), length = edit->selectionLength();
    const QString current = edit->text();  // shares the edit's buffer
    QString kept;
    kept.reserve(PasswordRoom);
    kept.append(QStringView(current).left(start));
    kept.append(QStringView(current).mid(start + length));
    {
        const QSignalBlocker quiet(edit);
        wipeInPlace(current);
        edit->setText(kept);
        edit->setCursorPosition(start);
    }
    if (erases) emit edit->textEdited(edit->text());  // the model hears of it as of any edit
    return erases;
}

}  // namespace

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            if (typeOverPasswordSelection(edit, static_cast<QKeyEvent*>(event))) return true;
    if (watched == watched_) {
        // A form shown inside this window (on Wayland, inside the saver window) hears the keys
        // typed while one of its controls has the focus.
        FormView* to = this;
        for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
            if (auto* inside = dynamic_cast<FormView*>(w)) {
                to = inside;
                break;
            }
        if (event->type() == QEvent::KeyPress) to->keyEvent(static_cast<QKeyEvent*>(event), true);
        else if (event->type() == QEvent::KeyRelease) to->keyEvent(static_cast<QKeyEvent*>(event), false);
        return false;  // the focused widget still gets the key (typing into text boxes)
    }
    if (event->type() == QEvent::FocusIn && !settingFocus_) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        auto it = controls_.find(static_cast<QWidget*>(watched));
        if (byUser && it != controls_.end()) sink_(controlEvent(Kind::Focus, it->second->name()));
    }
    return false;
}

void FormView::focusControl(const std::string& name) {
    QWidget* w = controlWidget(name);
    if (!w) return;
    // Focus moved on the model's behalf must not come back to it as a Focus event.
    settingFocus_ = true;
    w->setFocus(Qt::OtherFocusReason);
    settingFocus_ = false;
}

QWidget* FormView::controlWidget(const std::string& name) const {
    for (const auto& [control, widget] : widgets_)
        if (control->name() == name) return widget;
    return nullptr;
}

ViewPicture* FormView::pictureWidget(const forms::PictureBox& box) const {
    auto it = widgets_.find(&box);
    return it == widgets_.end() ? nullptr : dynamic_cast<ViewPicture*>(it->second);
}

QWidget* FormView::build(forms::Control& c) {
    if (auto it = widgets_.find(&c); it != widgets_.end()) return it->second;
    QWidget* parent = this;
    if (auto* box = dynamic_cast<forms::PictureBox*>(c.container())) parent = build(*box);

    const std::string name = c.name();
    QWidget* w = nullptr;
    if (auto* label = dynamic_cast<forms::Label*>(&c)) {
        w = new ViewLabel(*label, sink_, scale_, parent);
    } else if (dynamic_cast<forms::CommandButton*>(&c)) {
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, name] { sink_(controlEvent(Kind::Click, name)); });
        w = b;
    } else if (auto* check = dynamic_cast<forms::CheckBox*>(&c)) {
        auto* b = new QCheckBox(parent);
        connect(b, &QCheckBox::clicked, this, [this, b, check, name] {
            // The model toggles the value when the click is delivered; until then the box keeps
            // showing the model's value.
            const QSignalBlocker block(b);
            b->setChecked(check->value() != 0);
            sink_(controlEvent(Kind::Click, name));
        });
        w = b;
    } else if (auto* text = dynamic_cast<forms::TextBox*>(&c)) {
        auto* edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& value) {
            InputEvent e = controlEvent(Kind::SetText, name);
            e.text = toTextBox(value);  // shares the edit's buffer: no copy of the characters
            sink_(e);
        });
        (void)text;
        w = edit;
    } else if (dynamic_cast<forms::HScrollBar*>(&c)) {
        auto* bar = new QScrollBar(Qt::Horizontal, parent);
        connect(bar, &QScrollBar::valueChanged, this, [this, name](int value) {
            if (syncing_) return;
            InputEvent e = controlEvent(Kind::SetValue, name);
            e.value = value;
            sink_(e);
        });
        w = bar;
    } else if (auto* picture = dynamic_cast<forms::PictureBox*>(&c)) {
        w = new ViewPicture(*picture, sink_, scale_, parent);
    } else {
        w = new QWidget(parent);
    }
    widgets_[&c] = w;
    controls_[w] = &c;
    // Check marks, arrows and frames drawn at the dialog's scale along with its text.
    if (scale_ > 1) {
        if (!scaledStyle_) scaledStyle_ = new ScaledStyle(scale_);
        w->setStyle(scaledStyle_);
    }
    w->installEventFilter(this);
    c.onChanged = [this](forms::Control& control, Property p) { syncControl(control, p); };
    for (Property p : {Property::Place, Property::Enabled, Property::Colours, Property::Font, Property::Tooltip,
                       Property::Range, Property::Value, Property::Text, Property::Picture, Property::Selection,
                       Property::Visible})
        syncControl(c, p);
    return w;
}

void FormView::syncCommon(forms::Control& c, QWidget* w, Property p) {
    switch (p) {
    case Property::Place: {
        const forms::Rect r = c.place();
        auto* picture = dynamic_cast<ViewPicture*>(w);
        if (picture && picture->hosted) picture->resize(r.w, r.h);
        else w->setGeometry(r.x * scale_, r.y * scale_, r.w * scale_, r.h * scale_);
        break;
    }
    case Property::Enabled: w->setEnabled(c.enabled()); break;
    case Property::Visible: w->setVisible(c.visible()); break;
    case Property::Font: {
        auto* picture = dynamic_cast<ViewPicture*>(w);
        w->setFont(scaledFont(toQFont(c.font()), picture ? picture->scale() : scale_));
        break;
    }
    case Property::Tooltip: w->setToolTip(toQString(c.tooltip())); break;
    case Property::Colours: {
        if (!dynamic_cast<ViewLabel*>(w) && !dynamic_cast<ViewPicture*>(w) && !dynamic_cast<QLineEdit*>(w)) break;
        QPalette palette = w->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, toColor(c.foreColor()));
            palette.setColor(group, QPalette::Text, toColor(c.foreColor()));
            palette.setColor(group, QPalette::Window, toColor(c.backColor()));
            palette.setColor(group, QPalette::Base, toColor(c.backColor()));
        }
        w->setPalette(palette);
        if (dynamic_cast<ViewLabel*>(w)) w->setAutoFillBackground(!c.transparent());
        w->update();
        break;
    }
    default: break;
    }
}

void FormView::syncControl(forms::Control& c, Property p) {
    auto it = widgets_.find(&c);
    if (it == widgets_.end()) return;
    QWidget* w = it->second;
    const bool wasSyncing = syncing_;
    syncing_ = true;
    syncCommon(c, w, p);
    if (auto* label = dynamic_cast<ViewLabel*>(w)) {
        label->sync(p);
    } else if (auto* picture = dynamic_cast<ViewPicture*>(w)) {
        picture->sync(p);
    } else if (auto* button = dynamic_cast<forms::CommandButton*>(&c)) {
        auto* b = static_cast<QPushButton*>(w);
        if (p == Property::Text) b->setText(toQString(button->caption()));
        b->setDefault(button->isDefault());
    } else if (auto* check = dynamic_cast<forms::CheckBox*>(&c)) {
        if (p == Property::Value) {
            auto* b = static_cast<QCheckBox*>(w);
            const QSignalBlocker block(b);
            b->setChecked(check->value() != 0);
        }
    } else if (auto* text = dynamic_cast<forms::TextBox*>(&c)) {
        auto* edit = static_cast<QLineEdit*>(w);
        if (p == Property::Text) {
            edit->setMaxLength(text->maxLength() > 0 ? text->maxLength() : 32767);
            const bool password = text->passwordChar() != 0;
            if (password) {
                const bool first = edit->echoMode() != QLineEdit::Password;
                edit->setEchoMode(QLineEdit::Password);
                edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }")
                                        .arg(static_cast<int>(static_cast<unsigned char>(text->passwordChar()))));
                if (first) clearPasswordEdit(edit);  // the room comes before the first key
            } else {
                edit->setEchoMode(QLineEdit::Normal);
            }
            // Compared as UTF-8, so that no UTF-16 copy of a password is made only to be compared.
            if (!(toTextBox(edit->text()) == text->text())) {
                if (password) clearPasswordEdit(edit);
                if (!text->text().empty() || !password) {
                    QString value = toQString(text->text());
                    if (password) {
                        // Into the room the cleared edit has: typing on does not move it.
                        const QSignalBlocker quiet(edit);
                        edit->insert(value);
                        wipeInPlace(value);
                    } else {
                        edit->setText(value);
                    }
                }
            }
        } else if (p == Property::Selection) {
            edit->setSelection(text->selStart(), text->selLength());
        }
    } else if (auto* bar = dynamic_cast<forms::HScrollBar*>(&c)) {
        auto* s = static_cast<QScrollBar*>(w);
        if (p == Property::Range) {
            s->setInvertedAppearance(bar->min() > bar->max());
            s->setRange(std::min(bar->min(), bar->max()), std::max(bar->min(), bar->max()));
            s->setSingleStep(bar->smallChange());
            s->setPageStep(bar->largeChange());
        }
        if (p == Property::Value || p == Property::Range) s->setValue(bar->value());
    }
    syncing_ = wasSyncing;
}

}  // namespace vorka::qtplatform
