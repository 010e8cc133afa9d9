#include "platform/qt/QtWindows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <climits>

#include "platform/qt/FormView.h"
#include "platform/qt/X11Support.h"

namespace vorka::qtplatform {

QtWindows::QtWindows() = default;

QtWindows::~QtWindows() {
    if (grabbed_) releaseGrab();
}

FormView* QtWindows::viewOf(const forms::Form& form) { return static_cast<FormView*>(form.view); }

void QtWindows::enqueue(forms::Form& form, const forms::InputEvent& event) { queue_.push_back({&form, event}); }

void QtWindows::createView(forms::Form& form) {
    if (viewOf(form)) return;
    new FormView(form, [this, &form](const forms::InputEvent& e) { enqueue(form, e); });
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
    if (form.maximized && form.border == forms::BorderStyle::None) view->showFullScreen();
    else view->show();
    view->applyPlace();
    view->raise();
    view->activateWindow();
    if (running_ && !grabbed_) tryGrab();
}

void QtWindows::hideView(forms::Form& form) {
    FormView* view = viewOf(form);
    if (!view) return;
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
        if (x11::available()) x11::keepAbove(view->winId());
    }
}

void QtWindows::setFocus(forms::Form& form, const std::string& control) {
    if (FormView* view = viewOf(form)) view->focusControl(control);
}

void QtWindows::watchHosts() {
    for (auto& [box, hosted] : hosted_) {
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
    if (!hosted_.empty()) watchHosts();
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
    if (!queue_.empty()) return;
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(static_cast<int>(std::min<uint32_t>(maxMs, INT_MAX)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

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
    QMessageBox box;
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
    box.setWindowModality(Qt::ApplicationModal);
    // Every box goes on top: system-modal ones must, and any other must not open hidden behind a
    // topmost saver window.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
}

bool QtWindows::findWindow(const std::string& caption) {
    const QString wanted = toQString(caption);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->windowTitle() == wanted) return true;
    return x11::findTopLevel(caption);
}

platform::ScreenMetrics QtWindows::screen() {
    platform::ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.widthPx = s->geometry().width();
        m.heightPx = s->geometry().height();
    }
    return m;
}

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
    running_ = running;
    if (running && !grabbed_) tryGrab();
    if (!running && grabbed_) releaseGrab();
}

void QtWindows::releaseGrab() {
    x11::releaseInput();
    grabbed_ = false;
    grabView_ = nullptr;
}

void QtWindows::present(forms::Form& form, const platform::PixelView& source, int x, int y) {
    FormView* view = viewOf(form);
    if (!view) throw RuntimeError(err::SurfaceLost);
    view->present(source, x, y);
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
    QWindow* host = QWindow::fromWinId(static_cast<WId>(windowId));
    if (!host) return;
    picture->hosted = true;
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
            picture->setGeometry(r.x, r.y, r.w, r.h);
            picture->setVisible(box.visible());
        }
    }
    delete host;
}

}  // namespace vorka::qtplatform
