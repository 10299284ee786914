/*
 * Wraps the saved-build store of db in Qt dialogs. askBuildLabel checks a name before its dialog
 * may close, and saveNamedBuild turns a failed save into a message. BuildListDialog reads all
 * saved builds once and shows each as a row of its name plus selected lines from buildLines. It
 * keeps a list of the builds in the same order as its rows, which chosen and onDeleteClicked rely
 * on. A caller should check isLoaded before showing the list dialog, since a failed or empty read
 * leaves it without contents.
 */
#include "simulator/BuildDialogs.h"

#include "ui/MessageHint.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace simulator {
namespace {

// The columns of the list: the build's name, then lines of buildLines().
const char *const ListedLines[] = {"门派", "人物等级", "外功伤害", "外功防御", "内功伤害", "内功防御",
                                   "命中", "躲闪",     "速度",     "生命",     "真气",     "备注"};
constexpr int NameLength = 40;

bool askYes(QWidget *parent, const QString &title, const QString &text)
{
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

std::optional<BuildLabel> askBuildLabel(QWidget *parent, const QString &name, const QString &note)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveBuildDialog"));
    dialog.setWindowTitle(QStringLiteral("保存方案"));
    auto *form = new QFormLayout(&dialog);
    auto *nameField = new QLineEdit(name, &dialog);
    nameField->setObjectName(QStringLiteral("BuildName"));
    nameField->setMaxLength(NameLength);
    nameField->setPlaceholderText(QStringLiteral("例如：丐帮 40 级全力量"));
    auto *noteField = new QLineEdit(note, &dialog);
    noteField->setObjectName(QStringLiteral("BuildNote"));
    noteField->setMaxLength(200);
    form->addRow(QStringLiteral("方案名称："), nameField);
    form->addRow(QStringLiteral("备注："), noteField);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Save does not close the dialog directly. This check runs first and returns without accepting
    // on an empty name, a failed read or a refused overwrite, leaving the dialog open for another
    // try.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString chosen = nameField->text().trimmed();
        if (chosen.isEmpty()) {
            ui::showHint(&dialog, QStringLiteral("请填写方案名称。"));
            return;
        }
        const auto saved = db::savedBuilds();
        if (!saved.ok()) {
            ui::showHint(&dialog, QStringLiteral("无法读取保存的方案：%1。").arg(saved.error));
            return;
        }
        // Each saved build with the same name asks once; a single No keeps the dialog open.
        for (const db::NamedBuild &build : *saved.value) {
            if (build.name == chosen
                && !askYes(&dialog, QStringLiteral("覆盖方案"),
                           QStringLiteral("已有名为“%1”的方案。要用当前的方案覆盖它吗？").arg(chosen)))
                return;
        }
        dialog.accept();
    });
    nameField->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The name is trimmed as it was checked; the note is returned as typed.
    return BuildLabel{nameField->text().trimmed(), noteField->text()};
}

QString saveNamedBuild(const QString &name, const Build &build)
{
    const auto saved = db::saveBuild(name, build);
    // Empty text means saved.
    if (saved.ok())
        return {};
    return QStringLiteral("方案“%1”没有保存：%2。\n当前的方案仍在窗口里，可以稍后再保存。").arg(name, saved.error);
}

void fitToScreen(QWidget *dialog, QSize wanted)
{
    // Room for a window frame around it.
    constexpr int Frame = 48;
    const QScreen *screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : dialog->screen();
    if (screen)
        wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(Frame, Frame));
    dialog->resize(wanted);
}

std::optional<QString> askShareCode(QWidget *parent)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ImportShareCodeDialog"));
    dialog.setWindowTitle(QStringLiteral("导入分享码"));
    dialog.setLabelText(QStringLiteral("粘贴朋友发来的分享码（以 JY 开头）："));
    const QString copied = QApplication::clipboard()->text().trimmed();
    // Clipboard text is offered only when it already starts like a code; the returned text is not
    // trimmed.
    if (copied.startsWith(QLatin1String("JY")))
        dialog.setTextValue(copied);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

BuildListDialog::BuildListDialog(Purpose purpose, const Build &current, QWidget *parent)
    : QDialog(parent)
    , m_purpose(purpose)
{
    const bool open = purpose == Purpose::Open;
    setObjectName(open ? QStringLiteral("OpenBuildDialog") : QStringLiteral("CompareBuildsDialog"));
    setWindowTitle(open ? QStringLiteral("打开方案") : QStringLiteral("对比方案"));
    const auto saved = db::savedBuilds();
    // Both early returns leave m_loaded false, m_list null and no layout. The hint goes to the
    // parent because this dialog is not on screen yet.
    if (!saved.ok()) {
        ui::showHint(parent, QStringLiteral("无法读取保存的方案：%1。").arg(saved.error));
        return;
    }
    if (saved.value->isEmpty()) {
        ui::showHint(parent, QStringLiteral("还没有保存过方案。先点“保存方案”把当前的方案存下来。"));
        return;
    }
    m_loaded = true;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(open ? QStringLiteral("选一个方案打开：") : QStringLiteral("点选两个方案对比："), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("SavedBuildList"));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    // Open allows several selected rows so they can be deleted together. Compare uses toggling
    // clicks so two rows can be picked with the mouse alone.
    m_list->setSelectionMode(open ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection);
    QStringList headers{QStringLiteral("方案名称")};
    for (const char *line : ListedLines)
        headers << QString::fromUtf8(line);
    m_list->setHeaderLabels(headers);
    layout->addWidget(m_list);

    // The current build is row 0 in compare mode, so it is also entry 0 of m_builds.
    if (!open)
        addRow({QStringLiteral("（当前方案）"), current});
    for (const db::NamedBuild &build : *saved.value)
        addRow(build);
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->resizeColumnToContents(c);

    auto *buttons = new QDialogButtonBox(this);
    if (open) {
        m_accept = buttons->addButton(QDialogButtonBox::Open);
        m_delete = buttons->addButton(QStringLiteral("删除方案"), QDialogButtonBox::DestructiveRole);
        m_delete->setObjectName(QStringLiteral("DeleteBuild"));
        connect(m_delete, &QPushButton::clicked, this, &BuildListDialog::onDeleteClicked);
        connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    } else {
        m_accept = buttons->addButton(QStringLiteral("对比"), QDialogButtonBox::AcceptRole);
    }
    // m_accept must be set before the selection handler is connected and called below, since that
    // handler enables it.
    m_accept->setObjectName(QStringLiteral("AcceptChosen"));
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &BuildListDialog::onSelectionChanged);
    m_list->setCurrentItem(m_list->topLevelItem(0));
    // Called directly so the buttons start in the right state whatever selection setCurrentItem
    // produced.
    onSelectionChanged();
    fitToScreen(this, QSize(820, 340));
}

void BuildListDialog::addRow(const db::NamedBuild &build)
{
    // Appended in step with the tree row, keeping row i of the tree and m_builds[i] the same
    // build.
    m_builds.append(build);
    QStringList columns{build.name};
    const QList<BuildLine> lines = buildLines(build.build);
    for (const char *wanted : ListedLines) {
        for (const BuildLine &line : lines) {
            if (line.name == QString::fromUtf8(wanted))
                columns << line.text;
        }
    }
    auto *item = new QTreeWidgetItem(m_list, columns);
    // With all twelve listed lines found there are 13 columns, and columns 2 to 11 (人物等级 through
    // 真气) are right-aligned. The name, sect and note stay left.
    for (int c = 2; c < columns.size() - 1; ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

QList<db::NamedBuild> BuildListDialog::chosen() const
{
    QList<db::NamedBuild> out;
    if (!m_list)
        return out;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->isSelected())
            out.append(m_builds[row]);
    }
    return out;
}

void BuildListDialog::onSelectionChanged()
{
    const qsizetype count = chosen().size();
    // Open needs exactly one build and compare exactly two; delete needs any.
    m_accept->setEnabled(m_purpose == Purpose::Open ? count == 1 : count == 2);
    if (m_delete)
        m_delete->setEnabled(count > 0);
}

void BuildListDialog::onDeleteClicked()
{
    const QList<db::NamedBuild> doomed = chosen();
    QStringList names;
    for (const db::NamedBuild &build : doomed)
        names << QStringLiteral("“%1”").arg(build.name);
    // Nothing is deleted unless at least one row is chosen and the player confirms the whole list
    // of names.
    if (doomed.isEmpty()
        || !askYes(this, QStringLiteral("删除方案"),
                   QStringLiteral("要删除方案%1吗？删除后不能恢复。").arg(names.join(QStringLiteral("、")))))
        return;
    for (const db::NamedBuild &build : doomed) {
        const auto deleted = db::deleteBuild(build.name);
        if (!deleted.ok()) {
            ui::showHint(this, QStringLiteral("方案“%1”没有删除：%2。").arg(build.name, deleted.error));
            // Stops at the first failure: builds before it stay deleted and their rows removed,
            // and the rest stay.
            return;
        }
        for (int row = 0; row < m_builds.size(); ++row) {
            if (m_builds[row].name == build.name) {
                // Row and entry are removed together, so the row-to-build match holds for later
                // deletes.
                m_builds.removeAt(row);
                delete m_list->takeTopLevelItem(row);
                break;
            }
        }
    }
}

} // namespace simulator
