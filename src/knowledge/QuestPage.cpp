#include "knowledge/QuestPage.h"

#include "ui/Layout.h"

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
    m_text14->setReadOnly(true);
    m_text14->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void QuestPage::resetCollection()
{
    m_ssTab2->setCurrentIndex(0);
}

void QuestPage::loadTitles()
{
}
