/*
 * A tab bar picks one of three quest collections. Each change clears the title list and refills it
 * from the database, and selecting a title reads that title's text into a read-only pane. Both
 * reads go through bookOf, which maps the tab index to a collection; an unknown index leaves the
 * list empty or the text unchanged. Read failures show a hint box.
 */
#include "knowledge/QuestPage.h"

#include "db/Connection.h"
#include "knowledge/ReferenceData.h"
#include "ui/FieldRules.h"
#include "ui/Keyboard.h"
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

    m_collectionTabs = place<QTabBar>(this, "SSTab2", 8, 8, 537, 24);
    m_collectionTabs->setExpanding(false);
    // The tabs are added before the currentChanged connection below is made, so building the page
    // loads no titles; loadTitles must be called for that.
    for (const char *caption : {"剧情任务", "隐藏任务", "任务大全"})
        m_collectionTabs->addTab(QString::fromUtf8(caption));

    auto *reader = place<QWidget>(this, "Picture4", 8, 32, 537, 301);
    m_titleList = place<QListWidget>(reader, "List1", 0, 0, ui::twips(2175), 301);
    // The text pane starts after the list's width plus a 4-pixel gap and takes the rest of the
    // 537-pixel reader.
    m_questText = place<QPlainTextEdit>(reader, "Text14", ui::twips(2175) + 4, 0, 537 - ui::twips(2175) - 4, 301);
    // The shown text cannot be typed over, pasted over or deleted; it can
    // still be selected and scrolled.
    m_questText->setReadOnly(true);
    m_questText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui::applyEntryRule(m_questText, calc::EntryRule::NoTyping);
    ui::setTabOrder({m_collectionTabs, m_titleList, m_questText});

    // Also raised when the program changes the page.
    connect(m_collectionTabs, &QTabBar::currentChanged, this, &QuestPage::loadTitles);
    // A title is chosen by mouse or by the arrow keys alike.
    connect(m_titleList, &QListWidget::itemSelectionChanged, this, &QuestPage::showSelectedQuest);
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

QWidget *QuestPage::firstInput() const
{
    return m_titleList;
}

void QuestPage::resetCollection()
{
    // When the index actually changes, the currentChanged connection reloads the titles.
    m_collectionTabs->setCurrentIndex(0);
}

void QuestPage::loadTitles()
{
    // The list is cleared first, so a failed read or an unknown page leaves it empty rather than
    // showing the previous collection. With no selection left, showSelectedQuest returns at once
    // and the text pane keeps its last text.
    m_titleList->clear();
    const auto book = bookOf(m_collectionTabs->currentIndex());
    if (!book)
        return;
    const auto titles = db::questTitles(*book);
    if (!titles.ok()) {
        ui::showHint(this, db::readFailure(QStringLiteral("任务攻略"), titles.error));
        return;
    }
    m_titleList->addItems(*titles.value);
}

void QuestPage::showSelectedQuest()
{
    const QList<QListWidgetItem *> selected = m_titleList->selectedItems();
    if (selected.isEmpty())
        return;
    const QString title = selected.first()->text();
    // The title is looked up in the collection the tabs show now, which is why loadTitles keeps
    // the list and the tabs in step.
    const auto book = bookOf(m_collectionTabs->currentIndex());
    if (title.isEmpty() || !book)
        return;
    const auto text = db::questText(*book, title);
    if (!text.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("任务攻略"), text.error));
    m_questText->setPlainText(knowledge::textOrNoInfo(title, text.value.value_or(QString())));
}
