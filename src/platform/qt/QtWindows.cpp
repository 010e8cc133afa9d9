#include "platform/qt/QtWindows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/qt/FormView.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/ScaledStyle.h"
#include "platform/qt/X11Support.h"

namespace vorka::qtplatform {

namespace {

// A black window over a monitor the saver does not draw on. Its keys and pointer are the saver
// window's: any of them on any monitor ends the run just the same.
class CoverWindow : public QWidget {
public:
    CoverWindow(const QRect& area, QWidget* saver, std::function<void(const forms::InputEvent&)> sink)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          saver_(saver),
          sink_(std::move(sink)) {
        // A cover must not count when Qt decides whether the last window has closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
        // Without tracking, Qt reports moves only while a button is held.
        setMouseTracking(true);
        setGeometry(area);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override { key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, false); }
    // A press passes the one button that went down, a move the whole set being held.
    void mousePressEvent(QMouseEvent* e) override { mouse(forms::InputEvent::Kind::MouseDown, e, mouseButtons(e->button())); }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(forms::InputEvent::Kind::MouseMove, e, mouseButtons(e->buttons())); }

private:
    void key(QKeyEvent* e, bool down) {
        if (e->isAutoRepeat()) return;
        forms::InputEvent event;
        event.kind = down ? forms::InputEvent::Kind::KeyDown : forms::InputEvent::Kind::KeyUp;
        event.key = virtualKey(e->key(), keyModifiers(e->modifiers(), e->nativeVirtualKey()));
        event.shift = shiftState(e->modifiers());
        sink_(event);
    }
    void mouse(forms::InputEvent::Kind kind, QMouseEvent* e, int buttons) {
        // In the saver window's own coordinates, so a move from one monitor to another is a move.
        const QPointF at = e->globalPosition() - QPointF(saver_->mapToGlobal(QPoint(0, 0)));
        forms::InputEvent event;
        event.kind = kind;
        event.button = buttons;
        event.shift = shiftState(e->modifiers());
        event.x = static_cast<float>(at.x());
        event.y = static_cast<float>(at.y());
        sink_(event);
    }

    // Not owned and used on every mouse event, so covers have to be deleted before the view;
    // destroyView does this through uncover.
    QWidget* saver_;
    std::function<void(const forms::InputEvent&)> sink_;
};

// A shown top-level window of ours takes the screen's colormap (see x11::useScreenColormap). The
// platform window's id, not the widget's: Qt makes the X window afresh when it is shown after a
// change of its stacking hints, and the widget keeps the old id.
void shareScreenColormap(QWidget& window) {
    if (!x11::available()) return;
    window.winId();
    if (QWindow* handle = window.windowHandle()) x11::useScreenColormap(handle->winId());
}

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool isFullScreenForm(const forms::Form& form) {
    return form.maximized && form.border == forms::BorderStyle::None;
}

// Close is not in the list, so the Close events of watchHosts get through even when embedded.
bool isInput(const forms::InputEvent& e) {
    using K = forms::InputEvent::Kind;
    return e.kind == K::KeyDown || e.kind == K::KeyUp || e.kind == K::MouseDown || e.kind == K::MouseMove ||
           e.kind == K::Click || e.kind == K::SetText || e.kind == K::SetValue;
}

int g_signalWrite = -1;
void onTerminationSignal(int sig) {
    const char c = static_cast<char>(sig);
    if (g_signalWrite >= 0) (void)!::write(g_signalWrite, &c, 1);
}

}  // namespace

QtWindows::QtWindows() = default;

QtWindows::~QtWindows() {
    if (grabbed_) releaseGrab();
}

void QtWindows::setTerminationHandler(std::function<void()> handler) {
    terminate_ = std::move(handler);
    if (signalPipe_[0] >= 0) return;
    // The signal only writes a byte; the handler runs at the next delivery point, where the
    // program may do anything.
    if (::pipe2(signalPipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_signalWrite = signalPipe_[1];
    auto* notifier = new QSocketNotifier(signalPipe_[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] {
        char buffer[16];
        for (ssize_t n; (n = ::read(signalPipe_[0], buffer, sizeof buffer)) > 0;)
            if (!terminationSignal_) terminationSignal_ = static_cast<unsigned char>(buffer[0]);
        terminationPending_ = true;
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

std::shared_ptr<uint32_t> QtWindows::frameMemory(int width, int height) { return x11::sharedPixels(width, height); }

void QtWindows::embedIn(uint64_t windowId) {
    embedded_ = true;
    // The cached area may be that of a monitor; dropping it makes fullArea measure the host.
    area_.reset();
    // An id of 0 stands for the root window.
    hostId_ = windowId ? windowId : x11::rootWindow();
    if (hostId_ && x11::isWindow(hostId_)) host_ = QWindow::fromWinId(static_cast<WId>(hostId_));
}

// The first source that answers is cached: the host's size when embedded, otherwise the first
// monitor, then Qt's primary screen. The 640 by 480 fallback is not cached, so a later call tries
// again. A host area starts at 0,0, while a monitor keeps its desktop offset.
QRect QtWindows::fullArea() const {
    if (area_) return *area_;
    if (embedded_) {
        int w = 0, h = 0;
        if (x11::windowSize(hostId_, w, h)) return *(area_ = QRect(0, 0, w, h));
    }
    const std::vector<x11::Monitor> monitors = x11::monitors();
    if (!monitors.empty() && !embedded_) {
        const x11::Monitor& m = monitors.front();
        return *(area_ = QRect(m.x, m.y, m.width, m.height));
    }
    if (QScreen* s = QGuiApplication::primaryScreen()) return *(area_ = s->geometry());
    return QRect(0, 0, 640, 480);
}

void QtWindows::coverOtherMonitors(FormView& view) {
    if (embedded_ || covers_.count(&view)) return;
    if (!x11::available()) {
        // Each output's cover is full screen on it: a Wayland client cannot place a window.
        std::vector<QWidget*>& covers = covers_[&view];
        forms::Form* form = &view.form();
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen == QGuiApplication::primaryScreen()) continue;
            auto* cover = new CoverWindow(screen->geometry(), &view,
                                          [this, form](const forms::InputEvent& e) { enqueue(*form, e); });
            cover->winId();
            cover->windowHandle()->setScreen(screen);
            cover->showFullScreen();
            covers.push_back(cover);
        }
        return;
    }
    const std::vector<x11::Monitor> monitors = x11::monitors();
    std::vector<QWidget*>& covers = covers_[&view];
    forms::Form* form = &view.form();
    for (size_t i = 1; i < monitors.size(); ++i) {
        const x11::Monitor& m = monitors[i];
        auto* cover = new CoverWindow(QRect(m.x, m.y, m.width, m.height), &view,
                                      [this, form](const forms::InputEvent& e) { enqueue(*form, e); });
        cover->show();
        shareScreenColormap(*cover);
        cover->raise();
        if (x11::available()) x11::keepAbove(cover->winId());
        covers.push_back(cover);
    }
}

void QtWindows::uncover(const FormView& view) {
    auto it = covers_.find(&view);
    if (it == covers_.end()) return;
    for (QWidget* cover : it->second) delete cover;
    covers_.erase(it);
}

FormView* QtWindows::viewOf(const forms::Form& form) { return static_cast<FormView*>(form.view); }

void QtWindows::enqueue(forms::Form& form, const forms::InputEvent& event) {
    // Inside a daemon's window the daemon owns the keyboard and the pointer.
    if (embedded_ && isInput(event)) return;
    // A modal form inside the saver window takes the input from the rest, as a modal window does.
    if (!insideModal_.empty() && isInput(event) && viewOf(form) != insideModal_.back()) return;
    queue_.push_back({&form, event});
}

void QtWindows::createView(forms::Form& form) {
    if (viewOf(form)) return;
    // The saver window and its drawing stay in device pixels; every other form takes the
    // desktop's scale unless it asks for a scale of its own.
    const int scale = isFullScreenForm(form) ? 1 : form.scale > 0 ? form.scale : dialogScale_;
    auto* view = new FormView(form, [this, &form](const forms::InputEvent& e) { enqueue(form, e); }, scale);
    view->setFullArea(fullArea());
    captions_.hold(view, form.caption());
    view->onCaption = [this, view](const std::string& caption) { captions_.hold(view, caption); };
}

void QtWindows::showFullScreenOnWayland(FormView& view) {
    // The covers first: the window shown last has the keyboard, and that is the saver window.
    coverOtherMonitors(view);
    view.winId();
    if (QScreen* primary = QGuiApplication::primaryScreen()) view.windowHandle()->setScreen(primary);
    view.showFullScreen();
    view.raise();
    view.activateWindow();
    waylandSaver_ = &view;
}

void QtWindows::showInside(FormView& saver, FormView& view, bool modal) {
    if (view.parentWidget() != &saver) view.setParent(&saver, Qt::Widget);
    view.applyPlace();  // the form's place on the screen is its place in the saver window
    view.show();
    view.raise();
    if (modal && std::find(insideModal_.begin(), insideModal_.end(), &view) == insideModal_.end())
        insideModal_.push_back(&view);
    // The saver window has the keyboard: a form that shows inside it is active at once, and its
    // keys are its own (not the saver window's) even before one of its controls takes the focus.
    if (!view.isAncestorOf(QApplication::focusWidget())) view.setFocus(Qt::OtherFocusReason);
    forms::InputEvent activate;
    activate.kind = forms::InputEvent::Kind::Activate;
    queue_.push_back({&view.form(), activate});
}

void QtWindows::forgetInside(const FormView& view) {
    insideModal_.erase(std::remove(insideModal_.begin(), insideModal_.end(), &view), insideModal_.end());
}

void QtWindows::takeOut(FormView& view) {
    forgetInside(view);
    const bool shown = view.isVisible();
    view.setParent(nullptr);
    view.applyWindowProperties();
    if (shown) view.show();
}

void QtWindows::showView(forms::Form& form, bool modal) {
    FormView* view = viewOf(form);
    if (!view) return;
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (view->windowModality() != wanted) {
        // Modality can only change while the window is hidden.
        if (view->isVisible()) view->hide();
        view->setWindowModality(wanted);
    }
    if (modal && !view->isVisible() && !(view->windowFlags() & Qt::WindowStaysOnTopHint))
        view->setWindowFlag(Qt::WindowStaysOnTopHint, true);  // above a topmost saver window
    view->applyPlace();
    view->setCursor(form.waitCursor ? Qt::WaitCursor : Qt::ArrowCursor);
    if (!embedded_ && onWayland()) {
        if (isFullScreenForm(form)) {
            showFullScreenOnWayland(*view);
            return;
        }
        if (waylandSaver_ && waylandSaver_ != view && waylandSaver_->isVisible()) {
            showInside(*waylandSaver_, *view, modal);
            return;
        }
    }
    if (embedded_) {
        // Every window of ours is a child of the host, placed in its coordinates.
        view->winId();
        if (host_ && view->windowHandle() && view->windowHandle()->parent() != host_)
            view->windowHandle()->setParent(host_);
        view->show();
        view->applyPlace();
        view->raise();
        return;
    }
    if (isFullScreenForm(form)) view->showFullScreen();
    else view->show();
    shareScreenColormap(*view);
    view->applyPlace();
    view->raise();
    view->activateWindow();
    if (isFullScreenForm(form)) coverOtherMonitors(*view);
    if (running_ && !grabbed_) tryGrab();
}

void QtWindows::hideView(forms::Form& form) {
    FormView* view = viewOf(form);
    if (!view) return;
    uncover(*view);
    forgetInside(*view);
    if (view == waylandSaver_) {
        for (FormView* inside : view->findChildren<FormView*>(Qt::FindDirectChildrenOnly)) takeOut(*inside);
        waylandSaver_ = nullptr;
    }
    view->hide();
    if (view == grabView_) {
        // The server ends a grab whose window is no longer viewable; take it again elsewhere.
        grabbed_ = false;
        grabView_ = nullptr;
        if (running_) tryGrab();
    }
}

void QtWindows::destroyView(forms::Form& form) {
    FormView* view = viewOf(form);
    if (!view) return;
    for (forms::Control* c : form.controls())
        if (auto* box = dynamic_cast<forms::PictureBox*>(c); box && hosted_.count(box)) unhost(*box);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Pending& p) { return p.form == &form; }),
                 queue_.end());
    const bool hadGrab = view == grabView_;
    uncover(*view);
    forgetInside(*view);
    if (view == waylandSaver_) {
        // Its children would go with it: the forms shown inside become windows of their own.
        for (FormView* inside : view->findChildren<FormView*>(Qt::FindDirectChildrenOnly)) takeOut(*inside);
        waylandSaver_ = nullptr;
    }
    captions_.release(view);
    view->detach();
    view->hide();
    delete view;
    if (hadGrab) {
        grabbed_ = false;
        grabView_ = nullptr;
        if (running_) tryGrab();
    }
}

void QtWindows::setTopmost(forms::Form& form) {
    FormView* view = viewOf(form);
    if (!view) return;
    if (embedded_ || !view->isWindow()) {
        // Inside the host (or the saver window) the order of our own windows is all there is.
        view->raise();
        return;
    }
    if (!(view->windowFlags() & Qt::WindowStaysOnTopHint)) {
        if (QWindow* window = view->windowHandle()) {
            // Changing the widget's flags would recreate a shown window (and drop a grab on it);
            // the platform window takes the new hint in place.
            window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
            view->overrideWindowFlags(view->windowFlags() | Qt::WindowStaysOnTopHint);
        } else {
            view->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        }
    }
    if (view->isVisible()) {
        view->raise();
        if (x11::available() && !embedded_) x11::keepAbove(view->winId());
    }
}

void QtWindows::setFocus(forms::Form& form, const std::string& control) {
    if (FormView* view = viewOf(form)) view->focusControl(control);
}

void QtWindows::watchHosts() {
    for (auto& [box, hosted] : hosted_) {
        // closeSent limits this to one Close per hosting. The event is only queued, so no handler
        // can change hosted_ during this loop.
        if (hosted.closeSent || x11::isWindow(hosted.id)) continue;
        hosted.closeSent = true;
        forms::InputEvent e;
        e.kind = forms::InputEvent::Kind::Close;
        e.control = box->name();
        enqueue(box->form(), e);
    }
}

void QtWindows::deliverPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (terminationPending_ && terminate_) {
        terminationPending_ = false;
        terminate_();
    }
    if (!hosted_.empty()) watchHosts();
    captions_.retry();
    if (running_ && !grabbed_) tryGrab();
    // One at a time: a handler may unload forms (dropping their events) or deliver events itself
    // from a nested modal loop.
    while (!queue_.empty()) {
        Pending next = queue_.front();
        queue_.pop_front();
        next.form->deliver(next.event);
    }
}

void QtWindows::waitForEvents(uint32_t maxMs) {
    if (!queue_.empty() || terminationPending_) return;
    QTimer wake;
    wake.setSingleShot(true);
    // To the millisecond: a coarse timer may end the wait up to a twentieth early, before the
    // form timer it waits for is due, and every such tick then costs a second wake.
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(std::min<uint32_t>(maxMs, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Calls are counted, and only crossing zero touches Qt's cursor stack, which keeps its set and
// restore calls paired. From 0, two hides give -1 and -2 but set the blank cursor once; of two
// shows, the first gives -1 and the second gives 0 and restores it.
int QtWindows::showCursor(bool show) {
    const int before = cursorCount_;
    cursorCount_ += show ? 1 : -1;
    if (before >= 0 && cursorCount_ < 0) QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    if (before < 0 && cursorCount_ >= 0) QGuiApplication::restoreOverrideCursor();
    return cursorCount_;
}

void QtWindows::messageBox(const std::string& text, const std::string& title, int style) {
    QString body = toQString(text);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (embedded_) {
        // Nobody could answer a box inside a daemon's window: the daemon keeps what we write.
        std::fprintf(stderr, "%s: %s\n", qPrintable(toQString(title)), qPrintable(body));
        return;
    }
    std::optional<ScaledStyle> scaledStyle;  // made before the box: it outlives the box's widgets
    if (dialogScale_ > 1) scaledStyle.emplace(dialogScale_);
    // On Wayland a box shows above the full-screen saver window only as its dialog.
    QMessageBox box(waylandSaver_ && waylandSaver_->isVisible() ? waylandSaver_ : nullptr);
    box.setWindowTitle(toQString(title));
    box.setText(body);
    box.setStandardButtons(QMessageBox::Ok);
    switch (style & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (dialogScale_ > 1) {
        // Drawn at the scale of the other dialogs: the text at the scaled size, the icon with
        // each of its pixels a block, as crisp as at scale 1.
        box.setFont(scaledFont(QApplication::font("QMessageBox"), dialogScale_));
        if (box.icon() != QMessageBox::NoIcon) {
            const QPixmap icon = box.iconPixmap();
            box.setIconPixmap(QPixmap::fromImage(scaledPicture(icon.toImage(), dialogScale_)));
        }
        // The button's icon and frame at the scale too.
        box.setStyle(&*scaledStyle);
        for (QWidget* part : box.findChildren<QWidget*>()) part->setStyle(&*scaledStyle);
    }
    box.setWindowModality(Qt::ApplicationModal);
    // Every box goes on top: system-modal ones must, and any other must not open hidden behind a
    // topmost saver window.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    shareScreenColormap(box);
    box.exec();
}

bool QtWindows::findWindow(const std::string& caption) {
    const QString wanted = toQString(caption);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == wanted) return true;
    // Another process's: on X the server shows its windows; without X (Wayland) its locks do.
    return x11::findTopLevel(caption) || captions_.heldElsewhere(caption);
}

platform::ScreenMetrics QtWindows::screen() {
    platform::ScreenMetrics m;
    // A daemon's window may have changed size since it was last asked (the drawing area is then
    // made again): its size is asked anew. Nothing asks often then, input does not reach us.
    if (embedded_) area_.reset();
    const QRect area = fullArea();
    m.widthPx = area.width();
    m.heightPx = area.height();
    m.dialogScale = dialogScale_;
    return m;
}

// Any visible form view will do, but a full-screen one is preferred and ends the search. Covers
// are not form views and are passed over. When the grab fails, grabbed_ stays false and
// deliverPendingEvents tries again on its next call.
void QtWindows::tryGrab() {
    if (!x11::available()) return;
    FormView* best = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* view = dynamic_cast<FormView*>(w);
        if (!view || !view->isVisible()) continue;
        const bool saver = view->form().maximized && view->form().border == forms::BorderStyle::None;
        if (!best || saver) best = view;
        if (saver) break;
    }
    if (!best) return;
    if (x11::grabInput(best->winId())) {
        grabbed_ = true;
        grabView_ = best;
    }
}

void QtWindows::setScreenSaverRunning(bool running) {
    if (embedded_) return;  // the daemon holds the input
    // Set before the grab is tried, so a failed attempt is repeated later for as long as the saver
    // runs.
    running_ = running;
    if (running && !grabbed_) tryGrab();
    if (!running && grabbed_) releaseGrab();
}

void QtWindows::releaseGrab() {
    x11::releaseInput();
    grabbed_ = false;
    grabView_ = nullptr;
}

void QtWindows::present(forms::Form& form, const platform::PixelView& source, int x, int y,
                        const std::vector<platform::Rect>& changed) {
    FormView* view = viewOf(form);
    // Drawing without a view is an error for the caller to handle, whereas the show and hide calls
    // simply return.
    if (!view) throw RuntimeError(err::SurfaceLost);
    view->present(source, x, y, changed);
}

bool QtWindows::isWindow(uint64_t windowId) { return x11::isWindow(windowId); }

platform::Rect QtWindows::clientRect(uint64_t windowId) {
    int w = 0, h = 0;
    if (!x11::windowSize(windowId, w, h)) return {};
    return {0, 0, w, h};
}

void QtWindows::reparent(forms::PictureBox& box, uint64_t windowId) {
    FormView* view = viewOf(box.form());
    if (!view) return;
    ViewPicture* picture = view->pictureWidget(box);
    if (!picture) return;
    if (windowId == 0) {
        unhost(box);
        return;
    }
    if (!x11::isWindow(windowId)) return;  // the model notices the missing window itself
    if (hosted_.count(&box)) unhost(box);
    // The form stays behind as a real, unmapped window with its caption: other programs (a second
    // run) find it by that caption while its picture plays in the host.
    view->winId();
    QWindow* host = QWindow::fromWinId(static_cast<WId>(windowId));
    if (!host) return;
    picture->hosted = true;
    picture->setFont(toQFont(box.font()));  // the host's pixels are device pixels
    picture->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    picture->setAttribute(Qt::WA_QuitOnClose, false);
    picture->resize(std::max(1, box.place().w), std::max(1, box.place().h));
    picture->winId();
    picture->windowHandle()->setParent(host);
    picture->move(0, 0);
    picture->setVisible(box.visible());
    hosted_[&box] = {host, windowId, false};
}

void QtWindows::unhost(forms::PictureBox& box) {
    auto it = hosted_.find(&box);
    if (it == hosted_.end()) return;
    QWindow* host = it->second.host;
    hosted_.erase(it);
    if (FormView* view = viewOf(box.form())) {
        if (ViewPicture* picture = view->pictureWidget(box)) {
            picture->hide();
            if (picture->windowHandle()) picture->windowHandle()->setParent(nullptr);
            QWidget* parent = view;
            if (auto* container = dynamic_cast<forms::PictureBox*>(box.container()))
                if (ViewPicture* outer = view->pictureWidget(*container)) parent = outer;
            picture->setParent(parent, Qt::Widget);
            picture->hosted = false;
            const forms::Rect r = box.place();
            const int s = view->scale();
            picture->setGeometry(r.x * s, r.y * s, r.w * s, r.h * s);
            picture->setFont(scaledFont(toQFont(box.font()), s));
            picture->setVisible(box.visible());
        }
    }
    delete host;
}

}  // namespace vorka::qtplatform
