// Views of form models on Qt (offscreen): what the views show, and user input turned into events
// that reach the models only when the saver delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

#include "forms/Form.h"
#include "platform/qt/FormView.h"
#include "platform/qt/KeyMap.h"
#include "platform/qt/CaptionLocks.h"
#include "platform/qt/QtWindows.h"
#include "platform/qt/RealPlatform.h"

using namespace vorka;
using namespace vorka::qtplatform;
using forms::InputEvent;

namespace {

// The platform is built on the first call and then shared by the view tests of the process, so
// window state such as the dialog scale would carry over from one test to the next if the fixture
// didn't reset it.
qtplatform::RealPlatform& thePlatform() {
    // These are static like the platform they are handed to, so the pointers stay valid as long as
    // it lives. As in main, argv ends with a null pointer that argc does not count.
    static int argc = 1;
    static char name[] = "vorka_platform_tests";
    static char* argv[] = {name, nullptr};
    static qtplatform::RealPlatform platform(argc, argv);  // uses the tests' QApplication
    return platform;
}

// A dialog like the password prompt: a '*' text box limited to 20 characters, a check box with a
// label that toggles it, a default button, a scroll bar and nested picture boxes.
struct PromptForm : forms::Form {
    // The body runs after the controls declared below have been built with *this, which is why it
    // can already set their properties and hook their handlers.
    explicit PromptForm(forms::Application& app) : Form(app, "frmPrompt") {
        setCaption("Prompt for the view tests");
        setPlace({40, 30, 300, 200});
        border = forms::BorderStyle::FixedDialog;
        txtPassword.setPasswordChar('*');
        txtPassword.setMaxLength(20);
        txtPassword.setTooltip("Type the password");
        lblPassword.setCaption("Password Protected");
        lblPassword.setForeColor(forms::colour::White);
        lblPassword.setTransparent(true);
        lblPassword.setAlignment(forms::Alignment::Right);
        // The label changes the check box's model, not its widget; the widget follows the model.
        lblPassword.Click = [this] { chkPassword.toggle(); };
        cmdOK.setCaption("OK");
        cmdOK.setDefault(true);
        cmdOK.Click = [this] { ++okClicks; };
        chkPassword.Click = [this] { ++checkClicks; };
        scrlMinutes.setRange(0, 60);
        scrlMinutes.setSteps(1, 10);
        scrlMinutes.Change = [this] { ++scrollChanges; };
        // From here on picInner's place counts from picOuter's corner: (20, 30) inside a box at
        // (180, 10) is (200, 40) on the form.
        picInner.setContainer(&picOuter);
        picInner.MouseDown = [this](int b, int s, float x, float y) { innerDown = {b, s, x, y}; };
        Form_MouseDown = [this](int b, int s, float x, float y) { formDown = {b, s, x, y}; };
        // keyPreview is not set on this form, so keys typed into the text box must not turn up in
        // this list. The typing test relies on that.
        Form_KeyDown = [this](int key, int) { keys.push_back(key); };
    }
    // Holds the last mouse press a handler was given. The -1 defaults tell "no press arrived" from
    // a press at (0, 0).
    struct Mouse {
        int button = 0, shift = 0;
        float x = -1, y = -1;
    };
    forms::TextBox txtPassword{*this, "txtPassword", {10, 10, 150, 20}};
    forms::CheckBox chkPassword{*this, "chkPassword", {10, 40, 13, 13}};
    // Widgets are looked up by the name in quotes, not by the C++ member: the tests find this
    // label as "Label3".
    forms::Label lblPassword{*this, "Label3", {30, 40, 130, 17}};
    forms::CommandButton cmdOK{*this, "cmdOK", {10, 160, 65, 21}};
    forms::HScrollBar scrlMinutes{*this, "scrlMinutes", {10, 70, 61, 17}};
    forms::PictureBox picOuter{*this, "picOuter", {180, 10, 100, 100}};
    forms::PictureBox picInner{*this, "picInner", {20, 30, 40, 40}};
    // Counts rather than flags, so that a handler run twice for one action fails the test.
    int okClicks = 0, checkClicks = 0, scrollChanges = 0;
    Mouse innerDown, formDown;
    std::vector<int> keys;
};

// A saver-like window: borderless, maximised, black, key preview, no controls.
struct SaverForm : forms::Form {
    explicit SaverForm(forms::Application& app) : Form(app, "frmSaver") {
        setCaption("Saver window for the view tests");
        border = forms::BorderStyle::None;
        // No place is set: a maximised borderless form takes its geometry from the screen, which
        // the tests compare with the primary screen's.
        maximized = true;
        keyPreview = true;
        controlBox = false;
        setBackColor(forms::colour::Black);
        // Presses and releases go to separate lists as (key, shift state) pairs in order of
        // delivery, so a test can compare a whole sequence at once.
        Form_KeyDown = [this](int key, int shift) { downs.push_back({key, shift}); };
        Form_KeyUp = [this](int key, int shift) { ups.push_back({key, shift}); };
        Form_MouseMove = [this](int, int, float x, float y) { moves.push_back({x, y}); };
    }
    std::vector<std::pair<int, int>> downs, ups;
    std::vector<std::pair<float, float>> moves;
};

// Each test gets its own forms::Application, while the platform and its windows are shared. Tests
// send Qt events to a view, where they wait in a queue, and then call deliver() to pass them to
// the form models. Reading a model before deliver() shows the state from before the input.
class ViewTest : public ::testing::Test {
protected:
    // Every test starts at scale 1 whatever the desktop running the tests says.
    ViewTest() : app(thePlatform()) { windows().setDialogScale(1); }
    // Runs even when a failed ASSERT leaves the test body early, so a scale of 2 or 3 doesn't leak
    // into tests outside this fixture's constructor.
    ~ViewTest() override { windows().setDialogScale(1); }
    QtWindows& windows() { return thePlatform().qtWindows(); }
    // Gives null once a form is unloaded. The helpers below dereference the result, so they need a
    // form that is loaded or shown.
    static FormView* view(const forms::Form& f) { return QtWindows::viewOf(f); }
    template <class W>
    W* widget(const forms::Form& f, const std::string& name) {
        // The cast gives null when the control's widget is of another class than W, so asking for
        // a QLineEdit also checks the kind of widget the view made.
        return dynamic_cast<W*>(view(f)->controlWidget(name));
    }
    void deliver() { windows().deliverPendingEvents(); }
    static void key(QWindow* window, QEvent::Type type, int qtKey, Qt::KeyboardModifiers mods = {},
                    const QString& text = {}, bool autoRepeat = false) {
        // sendEvent handles the event before it returns and does not take ownership, so an event
        // on the stack will do. It goes to the window rather than to a widget, which lets Qt pass
        // it on to the widget with the focus, as with real keys.
        QKeyEvent e(type, qtKey, mods, text, autoRepeat);
        QCoreApplication::sendEvent(window, &e);
    }
    static void type(QWindow* window, const QString& text) {
        for (QChar c : text) {
            // Qt's key codes for Latin letters are those of the capitals, while the text keeps the
            // character as typed: 's' is sent as key 0x53 with text "s". Digits and ASCII
            // punctuation are unchanged by toUpper, so '7' is key 0x37.
            const int k = c.toUpper().unicode();
            key(window, QEvent::KeyPress, k, {}, QString(c));
            key(window, QEvent::KeyRelease, k, {}, QString(c));
        }
    }
    static void click(QWidget* w, QPoint at) {
        // The event goes straight to the widget, without Qt looking up what lies under the point.
        // `at` is in the widget's own coordinates, and the global position is derived from it so
        // that the two agree.
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &press);
        // The buttons still held are empty here because the left button, the one that caused the
        // event, has just gone up.
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(w, &release);
    }

    forms::Application app;
};

// A pattern of its own colour in every pixel, so that a picture drawn larger shows where each
// of its pixels went.
platform::Picture patternPicture(int w, int h, uint32_t seed) {
    platform::Picture p;
    p.width = w;
    p.height = h;
    // Row by row, pixel number i = y * w + x gets the low 24 bits of seed * 2654435761 + i *
    // 40503, in unsigned arithmetic that may wrap. As 40503 is odd, no two indices below 2^24
    // share a colour. With seed 1 the first pixel is 0x3779B1 and the second 0x3817E8.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels.push_back((seed * 2654435761u + static_cast<uint32_t>(y * w + x) * 40503u) & 0xFFFFFFu);
    return p;
}

// A dialog with a background picture, a label and a picture box with a picture of its own.
struct PictureDialog : forms::Form {
    explicit PictureDialog(forms::Application& app) : Form(app, "frmPictures") {
        setCaption("Pictures for the view tests");
        setPlace({40, 30, 120, 90});
        border = forms::BorderStyle::FixedDialog;
        // The background is as large as the form and the box's picture as large as the box, so
        // picture pixel (x, y) belongs at design pixel (x, y) of its widget. The two seeds differ,
        // so one picture drawn in place of the other is noticed.
        setBackground(patternPicture(120, 90, 1));
        lblName.setCaption("Name");
        lblName.setFont({"MS Sans Serif", 8.25, true});
        picBox.setPicture(patternPicture(30, 20, 2));
        // Three separate records show which widget's model got a press: one that goes to the wrong
        // target leaves the right one at (-1, -1).
        Form_MouseDown = [this](int, int, float x, float y) { formDown = {x, y}; };
        picBox.MouseDown = [this](int, int, float x, float y) { boxDown = {x, y}; };
        lblName.MouseDown = [this](int, int, float x, float y) { labelDown = {x, y}; };
    }
    forms::Label lblName{*this, "lblName", {5, 5, 50, 15}};
    forms::PictureBox picBox{*this, "picBox", {70, 50, 30, 20}};
    forms::CheckBox chkBox{*this, "chkBox", {5, 60, 13, 13}};
    std::pair<float, float> formDown{-1, -1}, boxDown{-1, -1}, labelDown{-1, -1};
};

// Where a widget shows a picture drawn `scale` times as large at (x, y): each of the picture's
// pixels must be a block of scale x scale pixels of its colour. The first pixel that is not, or
// an empty text.
std::string firstMismatch(const QImage& shown, const platform::Picture& picture, int x0, int y0, int w, int h,
                          int scale) {
    // (x0, y0) is an offset into the picture alone. The shown image is read from its own corner,
    // so the caller must grab just the part to compare, at least w * scale by h * scale pixels.
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            // Integer division maps a block to its picture pixel: at scale 2 the shown columns 0
            // and 1 both want column x0, and columns 2 and 3 want x0 + 1.
            const uint32_t want = picture.at(x0 + x / scale, y0 + y / scale);
            // QImage::pixel puts alpha in the top byte; the mask drops it, since the picture's
            // values hold colour only.
            const uint32_t got = shown.pixel(x, y) & 0xFFFFFFu;
            if (got != want)
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(got) +
                       " instead of " + std::to_string(want);
        }
    return {};
}

TEST_F(ViewTest, ADialogAtScaleTwoIsTwiceItsModelWithCrispPicturesLargerTextAndClicksInDesignPixels) {
    // Everything a run shows is copied in here, because the form and its widgets are gone by the
    // time the two scales are compared.
    struct Shown {
        QRect window, label, box;
        int fontPixels = 0;
        double fontPoints = 0;
        int checkMark = 0;
        std::string backgroundMismatch, boxMismatch;
        std::pair<float, float> formDown, boxDown, labelDown;
    };
    const auto show = [this](int scale) {
        // The scale is set before the form is shown, so the view is laid out at it from the start.
        windows().setDialogScale(scale);
        PictureDialog form(app);
        form.show();
        FormView* v = view(form);
        Shown out;
        out.window = v->geometry();
        QWidget* label = v->controlWidget("lblName");
        QWidget* box = v->controlWidget("picBox");
        out.label = label->geometry();
        out.box = box->geometry();
        // QFontInfo tells the size in pixels of the font Qt really uses, which can be compared
        // between scales. The point size on the next line is the one asked for, and is checked at
        // scale 1 alone.
        out.fontPixels = QFontInfo(label->font()).pixelSize();
        out.fontPoints = label->font().pointSizeF();
        QWidget* check = v->controlWidget("chkBox");
        out.checkMark = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check);
        // The background right of the label and above the picture box, the box's picture whole.
        const QImage window = v->grab(QRect(60 * scale, 0, 60 * scale, 50 * scale)).toImage();
        // The grabbed part is design pixels 60 to 119 across and 0 to 49 down. The label ends at x
        // = 55 and the picture box starts at y = 50, so nothing but background lies in it.
        out.backgroundMismatch = firstMismatch(window, form.background(), 60, 0, 60, 50, scale);
        const QImage picture = box->grab().toImage();
        out.boxMismatch = firstMismatch(picture, form.picBox.picture(), 0, 0, 30, 20, scale);
        // Clicks where the view shows design pixel (100, 10) of the form, (6, 7) of the box and
        // (3, 4) of the label.
        QMouseEvent onForm(QEvent::MouseButtonPress, QPointF(100 * scale, 10 * scale),
                           v->mapToGlobal(QPointF(100 * scale, 10 * scale)), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(v, &onForm);
        QMouseEvent onBox(QEvent::MouseButtonPress, QPointF(6 * scale, 7 * scale),
                          box->mapToGlobal(QPointF(6 * scale, 7 * scale)), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(box, &onBox);
        QMouseEvent onLabel(QEvent::MouseButtonPress, QPointF(3 * scale, 4 * scale),
                            label->mapToGlobal(QPointF(3 * scale, 4 * scale)), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(label, &onLabel);
        // Delivery has to come before the results are read and before unload, which drops the
        // events still waiting for the form.
        deliver();
        out.formDown = form.formDown;
        out.boxDown = form.boxDown;
        out.labelDown = form.labelDown;
        form.unload();
        return out;
    };
    const Shown one = show(1), two = show(2);
    // At scale 1 the view is the model, pixel for pixel, with the model's own font.
    EXPECT_EQ(one.window, QRect(40, 30, 120, 90));
    EXPECT_EQ(one.label, QRect(5, 5, 50, 15));
    EXPECT_EQ(one.box, QRect(70, 50, 30, 20));
    EXPECT_DOUBLE_EQ(one.fontPoints, 8.25);
    EXPECT_EQ(one.backgroundMismatch, "");
    EXPECT_EQ(one.boxMismatch, "");
    // At scale 2 every place and size doubles, each picture pixel is a 2 x 2 block of its colour
    // and the text is twice as large.
    EXPECT_EQ(two.window, QRect(80, 60, 240, 180));
    EXPECT_EQ(two.label, QRect(10, 10, 100, 30));
    EXPECT_EQ(two.box, QRect(140, 100, 60, 40));
    // Only the ratio is checked, as the pixel size of an 8.25 point font depends on the screen's
    // resolution. The width of the check mark below likewise depends on the style.
    EXPECT_EQ(two.fontPixels, 2 * one.fontPixels);
    EXPECT_EQ(two.checkMark, 2 * one.checkMark);  // the check box's mark grows with its text
    EXPECT_EQ(two.backgroundMismatch, "");
    EXPECT_EQ(two.boxMismatch, "");
    // Mouse positions reach the models in design pixels at either scale.
    for (const Shown* s : {&one, &two}) {
        // At scale 2 the press was sent at (200, 20), so the form sees (100, 10) only if the view
        // divides by its scale.
        EXPECT_EQ(s->formDown, (std::pair<float, float>{100, 10}));
        EXPECT_EQ(s->boxDown, (std::pair<float, float>{6, 7}));
        EXPECT_EQ(s->labelDown, (std::pair<float, float>{3, 4}));
    }
}

TEST_F(ViewTest, AFormWithAScaleOfItsOwnIsDrawnAtItWhateverTheDesktopsScale) {
    struct Shown {
        int viewScale = 0;
        QRect window, box;
        int fontPixels = 0;
        std::string boxMismatch;
        std::pair<float, float> formDown;
    };
    const auto show = [this](int desktop, int own) {
        windows().setDialogScale(desktop);
        PictureDialog form(app);
        // Set before show(), so that the view is built at it. A value of 0 leaves the choice to
        // the desktop's scale, as the case {2, 0, 2} below expects.
        form.scale = own;
        form.show();
        FormView* v = view(form);
        Shown out;
        out.viewScale = v->scale();
        out.window = v->geometry();
        QWidget* box = v->controlWidget("picBox");
        out.box = box->geometry();
        out.fontPixels = QFontInfo(v->controlWidget("lblName")->font()).pixelSize();
        // This uses the scale the view reports, not the expected one. A wrong choice of scale then
        // fails the viewScale check, while this one still tells whether the drawing fits the
        // view's own scale.
        out.boxMismatch = firstMismatch(box->grab().toImage(), form.picBox.picture(), 0, 0, 30, 20, out.viewScale);
        const QPointF at(100 * out.viewScale, 10 * out.viewScale);
        QMouseEvent onForm(QEvent::MouseButtonPress, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(v, &onForm);
        deliver();
        out.formDown = form.formDown;
        form.unload();
        return out;
    };
    // Desktop scale 1 and no scale of the form's own: this run gives the font size in design
    // pixels that the other cases are multiples of.
    const Shown design = show(1, 0);
    struct Case {
        int desktop, own, drawn;
    };
    // The form's own scale wins over a smaller desktop scale (1 and 2 against 3) and over a larger
    // one (3 against 1); with none of its own the form takes the desktop's 2. For own scale 3 the
    // window is expected at (120, 90) with 360 x 270 pixels and the box at (210, 150) with 90 x
    // 60.
    for (const Case& c : {Case{1, 3, 3}, Case{2, 3, 3}, Case{2, 0, 2}, Case{3, 1, 1}}) {
        SCOPED_TRACE("desktop " + std::to_string(c.desktop) + ", own " + std::to_string(c.own));
        const Shown s = show(c.desktop, c.own);
        EXPECT_EQ(s.viewScale, c.drawn);
        EXPECT_EQ(s.window, QRect(40 * c.drawn, 30 * c.drawn, 120 * c.drawn, 90 * c.drawn));
        EXPECT_EQ(s.box, QRect(70 * c.drawn, 50 * c.drawn, 30 * c.drawn, 20 * c.drawn));
        EXPECT_EQ(s.fontPixels, c.drawn * design.fontPixels);
        EXPECT_EQ(s.boxMismatch, "") << "each picture pixel a block of its colour";
        EXPECT_EQ(s.formDown, (std::pair<float, float>{100, 10})) << "clicks in design pixels";
    }
}

TEST_F(ViewTest, TheSaverWindowAndTheScreenStayInDevicePixelsWhileDialogsAreScaled) {
    windows().setDialogScale(2);
    const platform::ScreenMetrics m = windows().screen();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(m.widthPx, screen.width());
    EXPECT_EQ(m.heightPx, screen.height());
    EXPECT_EQ(m.dialogScale, 2);
    // Width in the dialogs' design pixels, rounded down: a screen 1920 pixels wide has 960 of them
    // at scale 2.
    EXPECT_EQ(m.dialogWidthPx(), screen.width() / 2);
    SaverForm form(app);
    form.show();
    FormView* v = view(form);
    // The form sets no scale of its own and the dialog scale is 2, yet its view must stay at 1, or
    // what is drawn for the screen's pixels would not fit them.
    EXPECT_EQ(v->scale(), 1);
    EXPECT_EQ(v->geometry(), screen);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), v->mapToGlobal(QPointF(3, 4)), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(v, &move);
    deliver();
    ASSERT_EQ(form.moves.size(), 1u);
    // With the dialog scale wrongly applied, the move to (3, 4) would arrive as (1.5, 2).
    EXPECT_FLOAT_EQ(form.moves[0].first, 3);
    EXPECT_FLOAT_EQ(form.moves[0].second, 4);
    form.unload();
}

TEST_F(ViewTest, ViewMirrorsTheModelAndFollowsItsChanges) {
    PromptForm form(app);
    // Loading is enough to create the view and its widgets; the form is not shown in this test.
    form.load();
    FormView* v = view(form);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Prompt for the view tests");
    EXPECT_EQ(v->size(), QSize(300, 200));
    // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
    EXPECT_EQ(v->minimumSize(), v->maximumSize());  // fixed dialog

    auto* edit = widget<QLineEdit>(form, "txtPassword");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 20);
    // The style sheet takes the mask character as a number, and 42 is the code of '*'.
    EXPECT_TRUE(edit->styleSheet().contains("lineedit-password-character: 42"));
    EXPECT_EQ(edit->toolTip(), "Type the password");
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 150, 20));

    auto* label = widget<QLabel>(form, "Label3");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Password Protected");
    // A transparent label must not paint a background of its own, or it would cover what the form
    // shows behind it.
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    // alignment() may hold a vertical flag as well, so the horizontal one is tested by its bit and
    // not by equality.
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    // PromptForm sets no font, so bold at 8.25 points is the model's default arriving at the
    // widget.
    EXPECT_TRUE(label->font().bold());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8.25);

    auto* bar = widget<QScrollBar>(form, "scrlMinutes");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->maximum(), 60);
    EXPECT_EQ(bar->pageStep(), 10);

    // Controls inside a picture box are children of its widget, placed relative to it.
    QWidget* inner = v->controlWidget("picInner");
    EXPECT_EQ(inner->parentWidget(), v->controlWidget("picOuter"));
    EXPECT_EQ(inner->geometry(), QRect(20, 30, 40, 40));

    // Changes made by the saver's code show at once.
    form.chkPassword.setValue(1);
    // No deliver() is needed in this direction: the model's setters update the widget directly,
    // and the queue is for user input.
    EXPECT_TRUE(widget<QCheckBox>(form, "chkPassword")->isChecked());
    form.txtPassword.setText("abc");
    EXPECT_EQ(edit->text(), "abc");
    form.cmdOK.setEnabled(false);
    EXPECT_FALSE(widget<QPushButton>(form, "cmdOK")->isEnabled());
    form.lblPassword.setCaption("Changed");
    EXPECT_EQ(label->text(), "Changed");
    form.scrlMinutes.setValue(25);
    EXPECT_EQ(bar->value(), 25);
    form.setCaption("Renamed");
    EXPECT_EQ(v->windowTitle(), "Renamed");
    form.unload();
    // The view goes with the unload and takes its widgets along, so v, edit, label and bar must
    // not be used from here on.
    EXPECT_EQ(view(form), nullptr);
}

TEST_F(ViewTest, TypingAndClicksReachTheModelOnlyWhenDelivered) {
    PromptForm form(app);
    form.show();
    FormView* v = view(form);
    // A widget has a window handle once its native window exists, which is why the form is shown
    // first and not just loaded.
    QWindow* window = v->windowHandle();
    ASSERT_NE(window, nullptr);
    // Keys sent to the window go to the widget with the focus; without this the typed text could
    // land in another control or nowhere.
    form.setFocus("txtPassword");
    auto* edit = widget<QLineEdit>(form, "txtPassword");

    type(window, "secret");
    EXPECT_EQ(edit->text(), "secret");
    EXPECT_EQ(edit->displayText(), "******");
    EXPECT_EQ(form.txtPassword.text(), "");  // nothing runs before the saver delivers
    deliver();
    EXPECT_EQ(form.txtPassword.text(), "secret");
    EXPECT_TRUE(form.keys.empty());  // keys typed into a box stay there without key preview

    type(window, "abcdefghijklmnopqrstuvwxyz");
    deliver();
    // "secret" fills 6 of the 20 places, so the first 14 letters, a to n, fit and the rest are
    // dropped.
    EXPECT_EQ(form.txtPassword.text(), "secretabcdefghijklmn");  // 20 characters

    auto* box = widget<QCheckBox>(form, "chkPassword");
    click(box, box->rect().center());
    // Unlike a plain QCheckBox, this one does not toggle itself on a click. The click waits in the
    // queue, the model changes its value on delivery, and the widget then follows.
    EXPECT_FALSE(box->isChecked());  // the model decides
    EXPECT_EQ(form.chkPassword.value(), 0);
    deliver();
    EXPECT_EQ(form.chkPassword.value(), 1);
    EXPECT_EQ(form.checkClicks, 1);
    EXPECT_TRUE(box->isChecked());

    // A click on the label runs the label's handler, which toggles the box back.
    click(widget<QLabel>(form, "Label3"), QPoint(5, 5));
    deliver();
    EXPECT_EQ(form.chkPassword.value(), 0);
    EXPECT_FALSE(box->isChecked());

    // Enter in the text box presses the default button.
    key(window, QEvent::KeyPress, Qt::Key_Return);
    deliver();
    EXPECT_EQ(form.okClicks, 1);
    EXPECT_EQ(form.keys, std::vector<int>{});

    auto* bar = widget<QScrollBar>(form, "scrlMinutes");
    // This is the action Qt performs for a click beside the slider. One page is 10 steps, so the
    // value goes from 0 to 10 with a single Change.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(form.scrlMinutes.value(), 0);
    deliver();
    EXPECT_EQ(form.scrlMinutes.value(), 10);
    EXPECT_EQ(form.scrollChanges, 1);
    form.unload();
}

TEST_F(ViewTest, APasswordBoxLeavesNoTypedTextInTheEditOnceTheModelEmptiesItOrItCloses) {
    // 13 characters, below the box's limit of 20, so none is cut off and the model's text can be
    // compared with the whole.
    const QString typed = QStringLiteral("Zq7#wrongPass");
    struct Case {
        const char* what;
        std::function<void(PromptForm&)> end;
    };
    // Each case is a way for the typed text to leave the edit; the same check on its old buffer
    // follows all three.
    const Case cases[] = {
        {"the model empties the box", [](PromptForm& f) { f.txtPassword.setText(""); }},
        {"the model puts another text in", [](PromptForm& f) { f.txtPassword.setText("other"); }},
        {"the form unloads with the text in the box", [](PromptForm& f) { f.unload(); }},
    };
    for (const Case& c : cases) {
        PromptForm form(app);
        form.show();
        form.setFocus("txtPassword");
        auto* edit = widget<QLineEdit>(form, "txtPassword");
        // Typing and its delivery fill the edit's buffer where it is: no copy of a part of the
        // password is freed on the way.
        const QChar* buffer = edit->text().constData();
        for (QChar typedChar : typed) {  // delivered key by key, as the saver does at its delivery points
            type(view(form)->windowHandle(), QString(typedChar));
            deliver();
        }
        ASSERT_EQ(form.txtPassword.text(), typed.toStdString()) << c.what;
        EXPECT_EQ(edit->text().constData(), buffer) << c.what << ": the edit moved its text while it was typed";
        // A copy of a QString shares its buffer: this one sees whatever happens to the edit's.
        const QString held = edit->text();
        ASSERT_EQ(held, typed) << c.what;
        c.end(form);
        // The wipe must write into the shared buffer itself: an ordinary change to a shared
        // QString makes a new copy and would leave `held` with the old text. The length stays 13,
        // with each character replaced by a null character.
        EXPECT_EQ(held, QString(typed.size(), QChar(0))) << c.what << ": the characters are still in the edit";
        // The third case has already unloaded the form.
        if (form.loaded()) form.unload();
    }
}

TEST_F(ViewTest, TypingOverTheSelectedTextOfAPasswordBoxLeavesNoCopyOfIt) {
    const QString typed = QStringLiteral("Yx4%oldWrong");
    struct Case {
        const char* what;
        int qtKey;
        QString text;
        std::string after;
    };
    const Case cases[] = {
        {"a character", Qt::Key_L, QStringLiteral("L"), "L"},
        {"Backspace", Qt::Key_Backspace, {}, ""},
        {"Delete", Qt::Key_Delete, {}, ""},
    };
    for (const Case& c : cases) {
        PromptForm form(app);
        form.show();
        form.setFocus("txtPassword");
        QWindow* window = view(form)->windowHandle();
        type(window, typed);
        deliver();
        // With the whole text selected, a single key replaces or removes all of it at once: "L"
        // leaves just "L", while Backspace and Delete leave an empty box.
        form.txtPassword.selectAll();  // as a password box does when it gets the focus
        auto* edit = widget<QLineEdit>(form, "txtPassword");
        // Taken before the key is sent, so it shares the buffer with the old text and shows
        // whether that buffer was overwritten or merely let go.
        const QString held = edit->text();
        key(window, QEvent::KeyPress, c.qtKey, {}, c.text);
        deliver();
        EXPECT_EQ(form.txtPassword.text(), c.after) << c.what;
        EXPECT_EQ(edit->text(), QString::fromStdString(c.after)) << c.what;
        EXPECT_EQ(held, QString(typed.size(), QChar(0))) << c.what << ": the replaced characters are still there";
        form.unload();
    }
}

TEST_F(ViewTest, TypedTextReachesTheModelAsUtf8) {
    PromptForm form(app);
    form.show();
    form.setFocus("txtPassword");
    QWindow* window = view(form)->windowHandle();
    // Two-, three- and four-byte characters; the last one is a surrogate pair in Qt's text.
    for (const char* utf8 : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"})
        key(window, QEvent::KeyPress, Qt::Key_unknown, {}, QString::fromUtf8(utf8));
    deliver();
    // The keys have no code Qt knows, so the text of the event alone carries the character. The
    // result is 2 + 3 + 4 = 9 bytes; the two halves of the surrogate pair have to be converted
    // together to give the last four.
    EXPECT_EQ(form.txtPassword.text(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    form.unload();
}

TEST_F(ViewTest, MousePositionsAreRelativeToTheControlOrTheForm) {
    PromptForm form(app);
    form.show();
    FormView* v = view(form);
    QWidget* inner = v->controlWidget("picInner");
    // The point (7, 9) is in the inner box's own coordinates. Counted from the form it would be
    // (207, 49), as the box lies at (200, 40) there, so a position reported relative to the wrong
    // widget is easy to tell.
    QMouseEvent onInner(QEvent::MouseButtonPress, QPointF(7, 9), inner->mapToGlobal(QPointF(7, 9)), Qt::RightButton,
                        Qt::RightButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(inner, &onInner);
    QMouseEvent onForm(QEvent::MouseButtonPress, QPointF(150, 120), v->mapToGlobal(QPointF(150, 120)),
                       Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(v, &onForm);
    deliver();
    EXPECT_EQ(form.innerDown.button, forms::button::Right);
    EXPECT_EQ(form.innerDown.shift, 1);
    EXPECT_FLOAT_EQ(form.innerDown.x, 7);
    EXPECT_FLOAT_EQ(form.innerDown.y, 9);
    EXPECT_EQ(form.formDown.button, forms::button::Left);
    EXPECT_FLOAT_EQ(form.formDown.x, 150);
    EXPECT_FLOAT_EQ(form.formDown.y, 120);
    form.unload();
}

TEST_F(ViewTest, SaverWindowCoversTheScreenAndHeldKeysStepOnce) {
    SaverForm form(app);
    form.show();
    FormView* v = view(form);
    EXPECT_EQ(v->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(v->windowFlags() & Qt::FramelessWindowHint);
    QWindow* window = v->windowHandle();

    const auto keypad = Qt::KeypadModifier;
    key(window, QEvent::KeyPress, Qt::Key_Minus, keypad, "-");
    // Qt reports a held key as pairs of release and press marked as auto-repeat. The three pairs
    // here must leave no trace: the model is to see one press and, at the real release below, one
    // release.
    for (int i = 0; i < 3; ++i) {
        key(window, QEvent::KeyRelease, Qt::Key_Minus, keypad, "-", true);
        key(window, QEvent::KeyPress, Qt::Key_Minus, keypad, "-", true);
    }
    key(window, QEvent::KeyRelease, Qt::Key_Minus, keypad, "-");
    key(window, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    deliver();
    // The 'A' comes with shift state 1 and has no matching entry in ups, because its release isn't
    // sent.
    const std::vector<std::pair<int, int>> downs = {{forms::vk::Subtract, 0}, {'A', 1}};
    const std::vector<std::pair<int, int>> ups = {{forms::vk::Subtract, 0}};
    EXPECT_EQ(form.downs, downs);
    EXPECT_EQ(form.ups, ups);

    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), v->mapToGlobal(QPointF(3, 4)), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(v, &move);
    deliver();
    ASSERT_EQ(form.moves.size(), 1u);
    EXPECT_FLOAT_EQ(form.moves[0].first, 3);
    form.unload();
}

// Qt's Wayland platform (Qt 6.4) reports the keypad's keys without the keypad modifier: their
// keysym (the native virtual key, on X as on Wayland) tells them from the main keyboard's.
TEST_F(ViewTest, KeypadKeysAreKnownByTheirKeysymWhereQtLeavesTheKeypadModifierOut) {
    SaverForm form(app);
    form.show();
    QWindow* window = view(form)->windowHandle();
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        quint32 keysym;
        int vk;
    };
    // A keypad keysym decides for the keypad code even when the modifier is missing, and a plain
    // character as keysym means the main keyboard. There the code is that of the key carrying the
    // character, so '*' becomes '8'. With keysym 0 the modifiers are all there is to go by.
    const Case cases[] = {
        {Qt::Key_Asterisk, {}, 0xffaa, forms::vk::Multiply},  // KP_Multiply
        {Qt::Key_Plus, {}, 0xffab, forms::vk::Add},           // KP_Add
        {Qt::Key_Minus, {}, 0xffad, forms::vk::Subtract},     // KP_Subtract
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0xffaa, forms::vk::Multiply},
        {Qt::Key_5, {}, 0xffb5, 101},                         // KP_5
        {Qt::Key_Asterisk, Qt::ShiftModifier, '*', '8'},      // the main keyboard's
        {Qt::Key_Plus, Qt::ShiftModifier, '+', 187},
        {Qt::Key_Minus, {}, '-', 189},
        {Qt::Key_Asterisk, {}, 0, '8'},                       // no keysym: as Qt says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keysym 0x" + std::to_string(c.keysym));
        // The form is reused for all the cases, so the presses of the one before must go first or
        // the size check below would fail.
        form.downs.clear();
        // The last three arguments are the native scan code, virtual key and modifiers; the keysym
        // travels as the virtual key.
        QKeyEvent press(QEvent::KeyPress, c.qtKey, c.mods, 0, c.keysym, 0);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, c.qtKey, c.mods, 0, c.keysym, 0);
        QCoreApplication::sendEvent(window, &release);
        deliver();
        ASSERT_EQ(form.downs.size(), 1u);
        EXPECT_EQ(form.downs[0].first, c.vk);
    }
    form.unload();
}

TEST_F(ViewTest, PresentShowsThePixelsAtTheOffsetStraightFromTheirMemory) {
    SaverForm form(app);
    form.show();
    FormView* v = view(form);
    // The view reads this array whenever it repaints, so the array has to stay valid until the
    // form is unloaded.
    uint32_t pixels[] = {0x010203, 0x040506, 0x070809,   //
                         0x0A0B0C, 0x0D0E0F, 0x101112};  // 3 x 2, stride 3
    // Three pixels by two at offset (5, 7) cover columns 5 to 7 and rows 7 and 8. Window pixel (6,
    // 8) is therefore column 1 of row 1, number 1 * 3 + 1 = 4 in the array.
    windows().present(form, {pixels, 3, 2, 3}, 5, 7, {{0, 0, 3, 2}});
    // grab() paints the widget anew on each call, so every use of this lambda is a repaint as well
    // as a reading.
    auto shown = [&](int x, int y) { return v->grab().toImage().pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(shown(5, 7), 0x010203u);
    EXPECT_EQ(shown(7, 7), 0x070809u);
    EXPECT_EQ(shown(6, 8), 0x0D0E0Fu);
    EXPECT_EQ(shown(4, 7), 0u);  // the rest stays black
    EXPECT_EQ(shown(8, 7), 0u);
    EXPECT_EQ(shown(5, 9), 0u);
    // No copy is kept: a repaint (an expose) shows the memory as it is now.
    pixels[0] = 0x202122;
    EXPECT_EQ(shown(5, 7), 0x202122u);

    // Partly off the window: only the visible part lands.
    windows().present(form, {pixels, 3, 2, 3}, -2, -1, {{0, 0, 3, 2}});
    // With the offset (-2, -1) the window's corner shows column 2 of row 1, the last pixel of the
    // array.
    EXPECT_EQ(shown(0, 0), 0x101112u);

    form.unload();
    // An unloaded form has no view to draw on, and present reports that by throwing instead of
    // ignoring the call.
    EXPECT_THROW(windows().present(form, {pixels, 3, 2, 3}, 0, 0, {{0, 0, 3, 2}}), RuntimeError);
}

TEST_F(ViewTest, WindowCloseIsAskedOfTheModel) {
    PromptForm form(app);
    bool unloaded = false;
    form.Form_Unload = [&] { unloaded = true; };
    form.show();
    // close() does not close anything yet: the request is queued like other input, so the form is
    // still loaded and keeps its view until delivery.
    view(form)->close();
    EXPECT_TRUE(form.loaded());
    EXPECT_NE(view(form), nullptr);
    deliver();
    // On delivery the model unloads itself, which runs its Form_Unload handler and removes the
    // view.
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(view(form), nullptr);
}

TEST_F(ViewTest, EventsOfAnUnloadedFormAreDropped) {
    PromptForm form(app);
    form.show();
    click(widget<QPushButton>(form, "cmdOK"), QPoint(3, 3));
    // Press and release together make one event for the model, the click.
    EXPECT_EQ(windows().pendingCount(), 1u);
    form.unload();
    // Unloading takes the form's waiting events out of the queue, so the delivery below has
    // nothing to hand to a button whose form is no longer loaded.
    EXPECT_EQ(windows().pendingCount(), 0u);
    deliver();
    EXPECT_EQ(form.okClicks, 0);
}

// Another process's form, as the real window system finds it: the platform's own locks are the
// file for this process's display, which a second holder here stands for.
TEST_F(ViewTest, FindWindowSeesAnotherProcesssWindowByItsLock) {
    QtWindows& w = windows();
    // The process number keeps the caption unique, so two runs of the tests at the same time don't
    // find each other's windows.
    const std::string caption = "Caption of another process " + std::to_string(::getpid());
    EXPECT_FALSE(w.findWindow(caption));
    {
        CaptionLocks other(CaptionLocks::PathForThisProcess());
        // hold is given an address to know the window by, so a local int can serve as one.
        const int window = 0;
        other.hold(&window, caption);
        EXPECT_TRUE(w.findWindow(caption));
    }
    // The hold ended with `other` at the close of the block above, as it would when another
    // process goes away.
    EXPECT_FALSE(w.findWindow(caption));

    // Our own form holds its caption for the others while it is loaded, shown or not.
    forms::Form form(app, "Lock");
    form.setCaption(caption);
    // A second object on the same lock file counts as another holder, even within one process, and
    // so sees the form's caption as others would.
    CaptionLocks other(CaptionLocks::PathForThisProcess());
    form.load();
    EXPECT_TRUE(other.heldElsewhere(caption));
    form.setCaption(caption + " renamed");
    // A rename moves the hold: the old caption must become free, or others would go on finding a
    // window that no longer has that name.
    EXPECT_FALSE(other.heldElsewhere(caption));
    EXPECT_TRUE(other.heldElsewhere(caption + " renamed"));
    form.unload();
    EXPECT_FALSE(other.heldElsewhere(caption + " renamed"));
}

TEST_F(ViewTest, FindWindowSeesHiddenViewsAndMessageBoxes) {
    PromptForm form(app);
    EXPECT_FALSE(windows().findWindow("Prompt for the view tests"));
    form.load();  // loaded, never shown
    EXPECT_TRUE(windows().findWindow("Prompt for the view tests"));
    // The whole caption has to match; the beginning of it is not enough.
    EXPECT_FALSE(windows().findWindow("Prompt for the view"));
    form.unload();
    EXPECT_FALSE(windows().findWindow("Prompt for the view tests"));

    bool seen = false;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // messageBox blocks in an event loop of its own until the box is closed. The zero timer is set
    // beforehand and fires inside that loop, where it can inspect the open box and accept it so
    // that the call returns.
    QTimer::singleShot(0, [&] {
        seen = windows().findWindow("The Box");
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    windows().messageBox("first line\rsecond line", "The Box", platform::mb::GeneralError);
    EXPECT_TRUE(seen);
    // The carriage return in the message becomes a line feed for Qt.
    EXPECT_EQ(text, "first line\nsecond line");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(ViewTest, AMessageBoxAtScaleTwoHasTwiceTheTextAndACrispIconTwiceAsLarge) {
    struct Shown {
        int fontPixels = 0;
        int buttonIcon = 0;
        QImage icon;
    };
    const auto show = [this](int scale) {
        windows().setDialogScale(scale);
        Shown out;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            out.fontPixels = QFontInfo(box->font()).pixelSize();
            // Both icons are brought to one pixel format, so that their pixel values can be
            // compared directly.
            out.icon = box->iconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            // If there is no OK button the size stays 0, which the check on one.buttonIcon
            // reports.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                out.buttonIcon = ok->style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, ok);
            box->accept();
        });
        windows().messageBox("Scaled", "The Scaled Box", platform::mb::GeneralError);
        return out;
    };
    const Shown one = show(1), two = show(2);
    // Zero must be ruled out first, since 0 equals 2 * 0 and the ratio check would pass on a box
    // that was not found.
    ASSERT_GT(one.fontPixels, 0);
    EXPECT_EQ(two.fontPixels, 2 * one.fontPixels);
    ASSERT_GT(one.buttonIcon, 0);
    EXPECT_EQ(two.buttonIcon, 2 * one.buttonIcon);
    ASSERT_FALSE(one.icon.isNull());
    // Asserted and not just expected, because the loop below reads the small icon at half of each
    // position and needs the sizes to fit.
    ASSERT_EQ(two.icon.size(), one.icon.size() * 2);
    // Counts the differing pixels, each comparison adding 0 or 1. Pixel (5, 3) of the large icon
    // has to equal pixel (2, 1) of the small one.
    int unlike = 0;
    for (int y = 0; y < two.icon.height(); ++y)
        for (int x = 0; x < two.icon.width(); ++x) unlike += two.icon.pixel(x, y) != one.icon.pixel(x / 2, y / 2);
    EXPECT_EQ(unlike, 0) << "pixels of the icon that are not 2 x 2 blocks of the icon at scale 1";
}

TEST_F(ViewTest, CursorDisplayCountHidesThePointerBelowZero) {
    QtWindows& w = windows();
    // Each call returns the count after its change, starting from 0. The pointer is hidden while
    // the count is below zero, so two hides need two shows before it comes back.
    EXPECT_EQ(w.showCursor(false), -1);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_EQ(w.showCursor(false), -2);
    EXPECT_EQ(w.showCursor(true), -1);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.showCursor(true), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A count above zero is kept too: after this extra show, one hide only brings it back to 0 and
    // the pointer stays visible. The test ends at 0, where it began, because the count lives in
    // the shared platform.
    EXPECT_EQ(w.showCursor(true), 1);
    EXPECT_EQ(w.showCursor(false), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ViewTest, ScreenAndForeignWindowsWithoutX11) {
    const platform::ScreenMetrics m = windows().screen();
    EXPECT_EQ(m.widthPx, QGuiApplication::primaryScreen()->geometry().width());
    // A twip is 1/1440 inch, so 15 to a pixel corresponds to 96 pixels per inch.
    EXPECT_EQ(m.twipsPerPixelX, 15);
    // On a real X server a number such as 12345 could belong to some window, so the checks below
    // would not have a certain answer there. The skip ends the test at this point.
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "runs on the offscreen platform";
    EXPECT_FALSE(windows().isWindow(0));
    EXPECT_FALSE(windows().isWindow(12345));
    EXPECT_EQ(windows().clientRect(12345), platform::Rect{});
}

TEST_F(ViewTest, WaitForEventsReturnsAtOnceWhenInputIsPending) {
    PromptForm form(app);
    form.show();
    click(widget<QPushButton>(form, "cmdOK"), QPoint(3, 3));
    // The click is already in the queue, so the call has to look there before it sleeps.
    windows().waitForEvents(60000);  // would block a minute if it waited
    deliver();
    EXPECT_EQ(form.okClicks, 1);
    form.unload();
}

// ---- Key mapping ----------------------------------------------------------------------------

TEST(KeyMapTest, QtKeysMapToVirtualKeyCodes) {
    const auto none = Qt::NoModifier;
    const auto pad = Qt::KeypadModifier;
    // The keypad modifier decides between two codes for one Qt key: '*' is 106 on the keypad but
    // '8' on the main keyboard, where Shift+8 makes it. Keys such as Home keep their code with the
    // modifier. Function keys count up from 112, so F12 is 112 + 11 = 123, and a key without a
    // code gives 0.
    const struct {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int vk;
    } cases[] = {
        {Qt::Key_A, none, 'A'},          {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
        {Qt::Key_0, none, '0'},          {Qt::Key_9, none, '9'},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        {Qt::Key_Return, none, 13},      {Qt::Key_Enter, pad, 13},
        {Qt::Key_Escape, none, 27},      {Qt::Key_Space, none, 32},
        {Qt::Key_Backspace, none, 8},    {Qt::Key_Tab, none, 9},
        {Qt::Key_Asterisk, pad, 106},    {Qt::Key_Plus, pad, 107},
        {Qt::Key_Minus, pad, 109},       {Qt::Key_Slash, pad, 111},
        {Qt::Key_Period, pad, 110},      {Qt::Key_5, pad, 101},
        {Qt::Key_Asterisk, none, '8'},   {Qt::Key_Plus, none, 187},
        {Qt::Key_Minus, none, 189},      {Qt::Key_F1, none, 112},
        {Qt::Key_F12, none, 123},        {Qt::Key_Left, none, 37},
        {Qt::Key_Up, none, 38},          {Qt::Key_Right, none, 39},
        {Qt::Key_Down, none, 40},        {Qt::Key_Home, pad, 36},
        {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_Control, none, 17},
        {Qt::Key_Alt, none, 18},         {Qt::Key_Delete, none, 46},
        {Qt::Key_PageDown, none, 34},    {Qt::Key_VolumeUp, none, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKey(c.qtKey, c.mods), c.vk) << "Qt key 0x" << std::hex << c.qtKey;
}

TEST(KeyMapTest, ModifiersAndButtonsMapToTheirBits) {
    EXPECT_EQ(shiftState(Qt::NoModifier), 0);
    // Shift is 1, Control 2 and Alt 4, so Shift with Alt is 1 + 4 = 5. The keypad modifier has no
    // bit and is left out of the next result.
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
    // Left is 1, right 2 and middle 4; left with middle gives 5.
    EXPECT_EQ(mouseButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(mouseButtons(Qt::RightButton), 2);
}

}  // namespace
