/*
 * Builds the main window. Its fixed-size client area holds a five-tab strip, a hidden busy
 * indicator, the menus, and a four-panel status bar whose clock ticks every second; the fifth tab
 * has no page and only opens the simulator. The constructor creates and fills the pages, then
 * connects their signals to this window's slots, and onPageChanged runs each page's set-up when
 * its tab becomes current. Windows that take the main window's place are handed out through
 * replacingWindowOpened along with the page to return to. Smaller windows run modally over it
 * through runModal, and a CSSTab painter draws the tabs from the XP image.
 */
#include "app/MainWindow.h"

#include "app/Skin.h"
#include "base/Clock.h"
#include "base/SettingAddress.h"
#include "base/Settings.h"
#include "calc/CharacterPage.h"
#include "calc/GemWindow.h"
#include "calc/MeridianWindow.h"
#include "calc/ShopWindow.h"
#include "calc/SkillPage.h"
#include "feedback/AboutWindow.h"
#include "feedback/ChangeLogWindow.h"
#include "feedback/SendMessageWindow.h"
#include "knowledge/AddQuestionWindow.h"
#include "knowledge/ForgingWindow.h"
#include "knowledge/FormationWindow.h"
#include "knowledge/QuestPage.h"
#include "knowledge/QuestionPage.h"
#include "knowledge/ScenicSpotWindow.h"
#include "knowledge/WushuangWindow.h"
#include "simulator/SimulatorWindow.h"
#include "ui/Appearance.h"
#include "ui/CSSTab.h"
#include "ui/ExternalOpen.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/MemDC.h"
#include "ui/TabControl.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "Version.h"

using ui::place;

namespace {
// Client area 8370 × 5805 twips; the status bar takes the bottom of it.
constexpr int ClientWidth = 558;
constexpr int ClientHeight = 387;
constexpr int StatusBarHeight = 22;
} // namespace

MainWindow::MainWindow(const calc::LevelBounds &bounds, QWidget *parent)
    : QMainWindow(parent)
    , m_bounds(bounds)
{
    // Object names matter here and on the children below: showArtwork and buildMenus look widgets
    // and actions up by name with findChild.
    setObjectName(QStringLiteral("MainWindow"));
    // The window is deleted when closed, so each return from a replacing window builds a fresh
    // main window, as showArtwork's icon check assumes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ui::placeOnFirstShow(this);

    // Start-up sequence.
    app::attachSkin();
    // High contrast is on only when the setting reads "true" after trimming and lower-casing. So "
    // TRUE " turns it on, while "yes" or a missing setting leaves it off.
    ui::Appearance::instance()->setHighContrast(
        base::setting(QStringLiteral("view/highContrast"), QStringLiteral("false")).trimmed().toLower()
        == QLatin1String("true"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client"));
    // The status bar sits outside the central widget, so the client gets 387 − 22 = 365 pixels of
    // height.
    central->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
    setCentralWidget(central);

    // A 2-pixel margin on each side gives a strip of 554 × 361.
    m_pages = place<TabControl>(central, "SSTab1", 2, 2, ClientWidth - 4, ClientHeight - StatusBarHeight - 4);
    // The same 80 × 20 tab size is given to the painter in attachTabPainter.
    m_pages->setTabSize(80, 20);
    m_characterPage = new CharacterPage(m_bounds);
    m_skillPage = new SkillPage(m_bounds);
    m_questionPage = new QuestionPage;
    m_questPage = new QuestPage;
    m_pages->addTab(m_characterPage, QStringLiteral("人物"));
    m_pages->addTab(m_skillPage, QStringLiteral("技能"));
    m_pages->addTab(m_questionPage, QStringLiteral("综合查询"));
    m_pages->addTab(m_questPage, QStringLiteral("任务攻略"));
    // Choosing this tab opens the simulator in place of the main window.
    m_pages->addTab(nullptr, QStringLiteral("人物模拟"));
    // SimulatorTab must stay 4, matching this fifth tab's position.
    m_pages->setTabToolTip(SimulatorTab, ui::replacesMainWindowTip());

    // Created hidden; setBusy shows it, and placeLoadingIndicator keeps it in the client's middle.
    m_busyIndicator = place<QFrame>(central, "picLOAD", 0, 0, 201, 41);
    static_cast<QFrame *>(m_busyIndicator)->setFrameShape(QFrame::Box);
    m_busyIndicator->setAutoFillBackground(true);
    place<QLabel>(m_busyIndicator, "Label5", 8, 13, 185, 17, QStringLiteral("正在为您加载数据中......"));
    m_busyIndicator->hide();

    attachTabPainter();
    showArtwork();
    setWindowTitle(QStringLiteral("霁月寻踪工具箱  ") + QString::fromLatin1(app::VersionText));

    m_characterPage->fillLevelPickers();
    m_questionPage->setUpColumns();
    m_questPage->resetCollection();

    buildMenus();
    buildStatusBar();
    // The fixed size constraint keeps the window at the size of its client, menu bar and status
    // bar; the window flags above offer no maximise button.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before the setCurrentIndex call below, so a page change made there goes through
    // onPageChanged just like a player's click.
    connect(m_pages, &TabControl::currentChanged, this, &MainWindow::onPageChanged);
    // Both calculator pages show and hide the busy indicator through setBusy.
    connect(m_characterPage, &CharacterPage::busyChanged, this, &MainWindow::setBusy);
    connect(m_skillPage, &SkillPage::busyChanged, this, &MainWindow::setBusy);
    connect(m_questionPage, &QuestionPage::addQuestionRequested, this, &MainWindow::openAddQuestion);
    connect(m_questionPage, &QuestionPage::matchesCounted, this,
            [this](qint64 count) { m_statusPanels[1]->setText(QStringLiteral("找到 %1 条").arg(count)); });
    connect(m_questionPage, &QuestionPage::notice, this, [this](const QString &text) {
        constexpr int ShownMs = 4000;
        statusBar()->showMessage(text, ShownMs);
    });
    connect(m_skillPage, &SkillPage::shopWindowRequested, this, &MainWindow::openShop);
    connect(m_skillPage, &SkillPage::meridianWindowRequested, this, &MainWindow::openMeridian);
    connect(m_skillPage, &SkillPage::gemWindowRequested, this, &MainWindow::openGem);
    connect(m_skillPage, &SkillPage::wushuangWindowRequested, this, &MainWindow::openWushuang);
    connect(m_skillPage, &SkillPage::scenicWindowRequested, this, &MainWindow::openScenicSpots);
    connect(m_skillPage, &SkillPage::formationWindowRequested, this, &MainWindow::openFormations);
    connect(m_skillPage, &SkillPage::forgingWindowRequested, this, &MainWindow::openForging);

    m_pages->setCurrentIndex(CharacterTab);
    m_characterPage->firstInput()->setFocus();

    // Ctrl+F finds a question from any page.
    auto *findQuestion = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    // selectPage focuses the search box even when the question page is already current, since it
    // does not depend on a change of page.
    connect(findQuestion, &QShortcut::activated, this, [this] {
        selectPage(QuestionTab);
        m_questionPage->focusSearchBox();
    });
}

MainWindow::~MainWindow() = default;

void MainWindow::attachTabPainter()
{
    // Loaded from the resources once per window.
    m_tabImage = ui::MemDCFromBitmap(std::make_unique<QImage>(QStringLiteral(":/images/XP.png")));
    m_tabPainter = std::make_unique<CSSTab>();
    connect(m_tabPainter.get(), &CSSTab::DrawBackGround, this, &MainWindow::drawTabBackground);
    connect(m_tabPainter.get(), &CSSTab::DrawTab, this, &MainWindow::drawTab);
    m_tabPainter->setTabWidth(80);
    m_tabPainter->setTabHeight(20);
    // Attached only after its signals are connected and its sizes set.
    m_tabPainter->Attach(m_pages);
}

void MainWindow::drawTabBackground(ui::MemSurface *hDC, int Width, int Height)
{
    using namespace ui;
    // The strip's back colour is the theme's caption-text colour.
    FillAlpha(hDC, 0, 0, Width, Height, TranslateColor(systemColour(9)), 255);
    // The page panel; its top line is the last row of the tab row.
    const int tabHeight = m_tabPainter->TabHeight();
    // The frame starts at tabHeight − 1, so with 20-pixel tabs the panel's top line lies at y =
    // 19, on the tabs' bottom row.
    FrameAlpha(hDC, 0, tabHeight - 1, Width, Height - tabHeight + 1, rgb(145, 155, 156), rgb(252, 252, 254), 1, 1, 1,
               1, 255);
}

void MainWindow::drawTab(ui::MemSurface *hDC, int TabIndex, int State, int Left, int Top, int Width, int Height)
{
    using namespace ui;
    // The tab image holds three 7 × 20 frames: normal, hover, selected; magenta is see-through.
    constexpr Colour SeeThrough = rgb(255, 0, 255);
    // The current tab always uses the third frame (x = 14), whatever State says. Other tabs use
    // frame State × 7, so State 0 is normal (x = 0) and State 1 is hover (x = 7).
    if (TabIndex == m_pages->currentIndex()) {
        DrawNineGrid(hDC, Left, Top, Width, Height, m_tabImage.get(), 14, 0, 7, 20, 3, 3, 3, 0, SeeThrough);
        // The focus box is drawn only on the selected tab, and only while the strip has focus.
        if (m_tabPainter->Focus())
            DrawFocusBox(hDC, Left + 3, Top + 3, Width - 6, Height - 4, rgb(0, 0, 0));
    } else {
        // One pixel narrower on each side: a gap between unselected tabs.
        DrawNineGrid(hDC, Left + 1, Top, Width - 2, Height, m_tabImage.get(), State * 7, 0, 7, 20, 3, 3, 3, 0,
                     SeeThrough);
    }
    // The caption goes on top of whichever background was drawn, centred in the tab's box.
    DrawTextBox(hDC, m_pages->tabText(TabIndex), Left, Top, Width, Height, TextCentred);
}

void MainWindow::showArtwork()
{
    // On a screen scaled up, the pictures drawn with twice the pixels.
    auto picture = [this](const QString &name) {
        // A ratio of 1 or less uses the plain image. Any higher ratio, even 1.5, uses the @2x file
        // marked as ratio 2.
        if (devicePixelRatio() <= 1)
            return QPixmap(QStringLiteral(":/images/%1.png").arg(name));
        QPixmap sharp(QStringLiteral(":/images/%1@2x.png").arg(name));
        sharp.setDevicePixelRatio(2);
        return sharp;
    };
    // Each picture is set only if a child label with that name exists.
    if (auto *banner = findChild<QLabel *>(QStringLiteral("Image1")))
        banner->setPixmap(picture(QStringLiteral("banner")));
    if (auto *scroll = findChild<QLabel *>(QStringLiteral("Image2")))
        scroll->setPixmap(picture(QStringLiteral("scroll")));
    // Every toolbox window without an icon of its own shows this one. Set
    // by the first main window: each hand-over makes a fresh one.
    if (!QApplication::windowIcon().isNull())
        return;
    QIcon icon;
    // Several sizes, so each place an icon appears can use the nearest one.
    for (const int size : {16, 24, 32, 48, 64, 256})
        icon.addFile(QStringLiteral(":/images/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

void MainWindow::buildMenus()
{
    // Menus, items and separators get object names so they can be found later, as the quit item is
    // found below.
    auto addMenu = [this](const char *name, const QString &caption) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(QString::fromUtf8(name));
        return menu;
    };
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, void (MainWindow::*slot)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromUtf8(name));
        // A null slot leaves the item unconnected, and the caller connects it itself, as for the
        // file, web and view items.
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto addSeparator = [](QMenu *menu, const char *name) {
        menu->addSeparator()->setObjectName(QString::fromUtf8(name));
    };

    QMenu *file = addMenu("M文件", QStringLiteral("文件(&F)"));
    QAction *importQuestions = addItem(file, "M导入题目", QStringLiteral("导入题目…"), nullptr);
    QAction *exportQuestions = addItem(file, "M导出我添加的题目", QStringLiteral("导出我添加的题目…"), nullptr);
    connect(importQuestions, &QAction::triggered, m_questionPage, &QuestionPage::importQuestions);
    connect(exportQuestions, &QAction::triggered, m_questionPage, &QuestionPage::exportQuestions);
    addSeparator(file, "M文件分隔");
    addItem(file, "M退出", QStringLiteral("退出"), nullptr);
    // Found by its object name; because of WA_DeleteOnClose, closing the window also deletes it.
    connect(findChild<QAction *>(QStringLiteral("M退出")), &QAction::triggered, this, &QWidget::close);

    QMenu *web = addMenu("M网站", QStringLiteral("网站(&W)"));
    QAction *portal = addItem(web, "M多玩", QStringLiteral("多玩"), nullptr);
    addSeparator(web, "MM");
    QAction *official = addItem(web, "M霁月寻踪官网", QStringLiteral("霁月寻踪官网"), nullptr);
    // The address is read from the settings key, with the built-in address as the fallback;
    // openWebPage checks it before opening.
    connect(portal, &QAction::triggered, this, [this] { openWebPage("web/portal", "https://games.example.net/jyxz/"); });
    connect(official, &QAction::triggered, this, [this] { openWebPage("web/official", "https://www.jyxz-game.example/"); });

    QMenu *view = addMenu("M视图", QStringLiteral("视图(&V)"));
    QAction *highContrast = addItem(view, "M高对比度", QStringLiteral("高对比度"), nullptr);
    // Checkable and starting from the current appearance, so each toggle passes the new state to
    // setHighContrast.
    highContrast->setCheckable(true);
    highContrast->setChecked(ui::highContrast());
    connect(highContrast, &QAction::toggled, this, &MainWindow::setHighContrast);
    QAction *exam = addItem(view, "M小窗答题", QStringLiteral("小窗答题"), nullptr);
    exam->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ui::keepShortcutFromFields(this, exam->shortcut());
    connect(exam, &QAction::triggered, this, &MainWindow::examWindowRequested);

    QMenu *help = addMenu("M帮助", QStringLiteral("帮助(&H)"));
    addItem(help, "M关于", QStringLiteral("关于"), &MainWindow::openAbout);
    addSeparator(help, "MMM");
    addItem(help, "M发送消息", QStringLiteral("发送消息"), &MainWindow::openSendMessage);
    addItem(help, "M更新信息", QStringLiteral("更新信息"), &MainWindow::openChangeLog);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(StatusBarHeight);
    const int widths[] = {ui::twips(3420), ui::twips(1440), ui::twips(1440), ui::twips(2000)};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel);
        m_statusPanels[i] = panel;
    }
    const QString author = QStringLiteral("霁月寻踪工具箱 · 作者：青石客");
    // The text is also the tooltip, so it can be read in full when the fixed panel width cuts it
    // off.
    m_statusPanels[0]->setText(author);
    m_statusPanels[0]->setToolTip(author);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    // The first timeout comes one interval after start, so the clock panel stays empty for the
    // first second.
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::tickClock);
    m_clockTimer->start();
}

void MainWindow::tickClock()
{
    m_statusPanels[3]->setText(base::clockText(base::now()));
}

void MainWindow::selectPage(int index)
{
    m_pages->setCurrentIndex(index);
    // A page without a first input, such as the simulator's tab, leaves the focus where it is.
    if (QWidget *first = firstInputOf(index))
        first->setFocus();
}

QWidget *MainWindow::firstInputOf(int page) const
{
    switch (page) {
    case CharacterTab:
        return m_characterPage->firstInput();
    case SkillTab:
        return m_skillPage->firstInput();
    case QuestionTab:
        return m_questionPage->searchBox();
    case QuestTab:
        return m_questPage->firstInput();
    default:
        return nullptr;
    }
}

void MainWindow::onPageChanged(int index)
{
    // Every page change first resets the skill page's pickers, whatever the new page is; only the
    // skill tab fills them again.
    m_skillPage->resetPickers();
    switch (index) {
    case SkillTab:
        m_skillPage->fillPickers();
        break;
    case QuestionTab:
        m_questionPage->showCount();
        // However the page was chosen, the player goes on typing a question.
        m_questionPage->focusSearchBox();
        break;
    case QuestTab:
        m_questPage->loadTitles();
        break;
    case SimulatorTab:
        // The simulator tab has no page of its own; choosing it hands the main window over to the
        // simulator window.
        openSimulator();
        break;
    default:
        break;
    }
}

void MainWindow::setBusy(bool busy)
{
    m_busyIndicator->setVisible(busy);
    if (busy) {
        // Raised above the pages so they do not hide it.
        m_busyIndicator->raise();
        // Let the indicator paint before the calculation runs.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void MainWindow::placeLoadingIndicator()
{
    // In the middle of the client area, also when a small screen has put it in a scroll area.
    const QWidget *client = m_busyIndicator->parentWidget();
    // Centred horizontally, with its bottom edge at the client's vertical middle. With a 558 × 365
    // client and the 201 × 41 indicator, x = (558 − 201) / 2 = 178 and y = 182 − 41 = 141.
    m_busyIndicator->move((client->width() - m_busyIndicator->width()) / 2, client->height() / 2 - m_busyIndicator->height());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Placed again on every resize and on show, because the client's size may have changed by
    // then.
    placeLoadingIndicator();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    placeLoadingIndicator();
}

void MainWindow::setHighContrast(bool on)
{
    // Applied at once, before the setting is written.
    ui::Appearance::instance()->setHighContrast(on);
    // Remembered for the next start; if the file cannot be written the choice holds until then.
    base::writeSetting(QStringLiteral("view/highContrast"), on ? QStringLiteral("true") : QStringLiteral("false"));
}

void MainWindow::openWebPage(const char *key, const char *fallback)
{
    const QString name = QString::fromLatin1(key);
    // Uses the configured address, or the fallback when the key is unset. checkSettingAddress
    // judges it as a web address before openSettingAddress acts on the result.
    const QString value = base::setting(name, QString::fromLatin1(fallback));
    ui::openSettingAddress(this, base::checkSettingAddress(name, value, QUrl(value.trimmed()), base::AddressKind::Web));
}

// ---- windows that replace the main window ----

void MainWindow::openAddQuestion()
{
    // Created without a parent; the page number tells the receiver where the main window should
    // return.
    emit replacingWindowOpened(new AddQuestionWindow, QuestionTab);
}

void MainWindow::openShop()
{
    emit replacingWindowOpened(new ShopWindow, SkillTab);
}

void MainWindow::openMeridian()
{
    emit replacingWindowOpened(new MeridianWindow, SkillTab);
}

void MainWindow::openSimulator()
{
    // Runs inside this window's page switch; the hand-over closes this
    // window, whose deletion waits for the event loop.
    emit replacingWindowOpened(new SimulatorWindow, CharacterTab);
}

// ---- modal windows ----

void MainWindow::runModal(QDialog *window)
{
    // exec blocks until the dialog closes; each call opens a new dialog parented to this window.
    window->exec();
    // The keyboard comes back here, as a window manager would bring it; on a
    // bare X server nothing else does.
    activateWindow();
}

void MainWindow::openGem()
{
    runModal(new GemWindow(this));
}

void MainWindow::openWushuang()
{
    runModal(new WushuangWindow(this));
}

void MainWindow::openScenicSpots()
{
    runModal(new ScenicSpotWindow(this));
}

void MainWindow::openFormations()
{
    runModal(new FormationWindow(this));
}

void MainWindow::openForging()
{
    runModal(new ForgingWindow(this));
}

void MainWindow::openAbout()
{
    runModal(new AboutWindow(this));
}

void MainWindow::openSendMessage()
{
    runModal(new SendMessageWindow(this));
}

void MainWindow::openChangeLog()
{
    runModal(new ChangeLogWindow(this));
}
