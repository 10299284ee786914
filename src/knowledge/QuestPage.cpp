#include "knowledge/QuestPage.h"

#include "db/Connection.h"
#include "knowledge/ReferenceData.h"
#include "ui/FieldRules.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>

using ui::place;

QuestPage::QuestPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestPage"));

    m_ssTab2 = place<QTabBar>(this, "SSTab2", 8, 8, 537, 24);
    m_ssTab2->setExpanding(false);
    for (const char *caption : {"剧情任务", "隐藏任务", "任务大全"})
        m_ssTab2->addTab(QString::fromUtf8(caption));

    m_picture4 = place<QWidget>(this, "Picture4", 8, 32, 537, 301);
    m_list1 = place<QListWidget>(m_picture4, "List1", 0, 0, ui::twips(2175), 301);
    m_text14 = place<QPlainTextEdit>(m_picture4, "Text14", ui::twips(2175) + 4, 0, 537 - ui::twips(2175) - 4, 301);
    // The shown text cannot be typed over, pasted over or deleted; it can
    // still be selected and scrolled.
    m_text14->setReadOnly(true);
    m_text14->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui::applyEntryRule(m_text14, calc::EntryRule::NoTyping);

    // Also raised when the program changes the page.
    connect(m_ssTab2, &QTabBar::currentChanged, this, &QuestPage::onSsTab2Click);
    // A title is chosen by mouse or by the arrow keys alike.
    connect(m_list1, &QListWidget::itemSelectionChanged, this, &QuestPage::onList1Click);
}

std::optional<db::QuestBook> QuestPage::bookOf(int page)
{
    switch (page) {
    case 0:
        return db::QuestBook::Story;
    case 1:
        return db::QuestBook::Hidden;
    case 2:
        return db::QuestBook::Guide;
    default:
        return std::nullopt;
    }
}

void QuestPage::resetCollection()
{
    m_ssTab2->setCurrentIndex(0);
}

void QuestPage::loadTitles()
{
    m_list1->clear();
    const auto book = bookOf(m_ssTab2->currentIndex());
    if (!book)
        return;
    const auto titles = db::questTitles(*book);
    if (!titles.ok()) {
        ui::showHint(this, db::readFailure(QStringLiteral("任务攻略"), titles.error));
        return;
    }
    m_list1->addItems(*titles.value);
}

void QuestPage::onSsTab2Click(int)
{
    loadTitles();
}

void QuestPage::onList1Click()
{
    const QList<QListWidgetItem *> selected = m_list1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString title = selected.first()->text();
    const auto book = bookOf(m_ssTab2->currentIndex());
    if (title.isEmpty() || !book)
        return;
    const auto text = db::questText(*book, title);
    if (!text.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("任务攻略"), text.error));
    m_text14->setPlainText(knowledge::textOrNoInfo(title, text.value.value_or(QString())));
}
