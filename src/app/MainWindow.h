#pragma once

#include "calc/LevelBounds.h"

#include <QMainWindow>

#include <memory>

class CSSTab;
class CharacterPage;
class QDialog;
class QLabel;
class QTimer;
class QuestionPage;
class QuestPage;
class SkillPage;
class TabControl;
namespace ui {
struct MemSurface;
}

// The toolbox's hub: four tab pages of calculators and references, the
// menus, the status-bar clock, and the hand-over to the other windows.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum Page { CharacterTab = 0, SkillTab = 1, QuestionTab = 2, QuestTab = 3, SimulatorTab = 4 };

    explicit MainWindow(const calc::LevelBounds &bounds, QWidget *parent = nullptr);
    ~MainWindow() override;

    const calc::LevelBounds &bounds() const { return m_bounds; }
    TabControl *tabStrip() const { return m_pages; }
    CSSTab *tabPainter() const { return m_tabPainter.get(); }
    // Makes a page current, with the keyboard in its first field; a change
    // runs the page set-up.
    void selectPage(int index);

    // The clock in the last panel of the status bar, every second.
    void tickClock();

signals:
    // A window that takes this one's place (add-question, shop, meridian,
    // simulator); the main window comes back on returnPage when it closes.
    void replacingWindowOpened(QWidget *window, int returnPage);
    // 视图 → 小窗答题 or Ctrl+E: the exam window, beside this one.
    void examWindowRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void onPageChanged(int index);
    // Where the keyboard starts on a page; null for the simulator's tab.
    QWidget *firstInputOf(int page) const;
    void setBusy(bool busy);
    void placeLoadingIndicator();
    void openWebPage(const char *key, const char *fallback);
    // 视图 → 高对比度: darker amount and bar texts, remembered in the settings file.
    void setHighContrast(bool on);
    void attachTabPainter();
    void showArtwork();
    // The tab painter's events: the look of the page strip.
    void drawTabBackground(ui::MemSurface *hDC, int Width, int Height);
    void drawTab(ui::MemSurface *hDC, int TabIndex, int State, int Left, int Top, int Width, int Height);

    // Windows that replace the main window until they close.
    void openAddQuestion(); // returns to page 综合查询
    void openShop();        // returns to page 技能
    void openMeridian();    // returns to page 技能
    void openSimulator();   // returns to page 人物
    // Modal windows over the main window.
    void runModal(QDialog *window);
    void openGem();
    void openWushuang();
    void openScenicSpots();
    void openFormations();
    void openForging();
    void openAbout();
    void openSendMessage();
    void openChangeLog();

    calc::LevelBounds m_bounds;

    TabControl *m_pages = nullptr;
    CharacterPage *m_characterPage = nullptr;
    SkillPage *m_skillPage = nullptr;
    QuestionPage *m_questionPage = nullptr;
    QuestPage *m_questPage = nullptr;
    QWidget *m_busyIndicator = nullptr;
    QLabel *m_statusPanels[4] = {};
    QTimer *m_clockTimer = nullptr;

    // The tab image "XP", and the painter that draws from it (declared last, so dropped first).
    std::unique_ptr<ui::MemSurface> m_tabImage;
    std::unique_ptr<CSSTab> m_tabPainter;
};
