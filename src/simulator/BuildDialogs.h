#pragma once

#include "simulator/Build.h"

#include <QDialog>
#include <QList>

#include <optional>

class QPushButton;
class QTreeWidget;

// The dialogs of saved builds: naming a build to save, and the list to open,
// delete or compare them from.
namespace simulator {

struct BuildLabel
{
    QString name;
    QString note;
};
// 保存方案: asks a name and a note; a name already taken is overwritten only
// when the player agrees. Nothing when cancelled.
std::optional<BuildLabel> askBuildLabel(QWidget *parent, const QString &name, const QString &note);

// Saves build under name; the reason in Chinese when it was not saved.
QString saveNamedBuild(const QString &name, const Build &build);

// Gives dialog its wanted size, or as much of it as the screen's free area
// leaves (the lists inside scroll).
void fitToScreen(QWidget *dialog, QSize wanted);

// 导入分享码: the code the player pasted, nothing when cancelled.
std::optional<QString> askShareCode(QWidget *parent);

// The saved builds with their main values: 打开方案 opens one or deletes
// some (删除方案); 对比方案 picks two, the current build among them.
class BuildListDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Purpose { Open, Compare };
    BuildListDialog(Purpose purpose, const Build &current, QWidget *parent);

    // False when there was nothing to list; the player has been told why.
    bool isLoaded() const { return m_loaded; }
    // The chosen builds in list order.
    QList<db::NamedBuild> chosen() const;

private:
    void addRow(const db::NamedBuild &build);
    void onSelectionChanged();
    void onDeleteClicked();

    Purpose m_purpose;
    bool m_loaded = false;
    QList<db::NamedBuild> m_builds;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace simulator
