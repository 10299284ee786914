#include "knowledge/QuestionPage.h"

#include "base/Settings.h"
#include "calc/NumberText.h"
#include "db/Connection.h"
#include "db/Statements.h"
#include "knowledge/QuestionListModel.h"
#include "knowledge/QuestionRules.h"
#include "knowledge/QuestionTransfer.h"
#include "ui/ExternalOpen.h"
#include "ui/FileChooser.h"
#include "ui/Layout.h"
#include "ui/MessageHint.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using ui::place;

QuestionPage::QuestionPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture3"));

    m_frame5 = place<QGroupBox>(this, "Frame5", 8, 8, 537, 53);
    m_frame5->setTitle(QStringLiteral("关键字 (科技、师门、夜袭等)"));
    m_text11 = place<QLineEdit>(m_frame5, "Text11", 8, 20, 297, 25);
    m_command8 = place<QPushButton>(m_frame5, "Command8", 312, 20, 65, 25, QStringLiteral("清空"));
    m_command9 = place<QPushButton>(m_frame5, "Command9", 384, 20, 65, 25, QStringLiteral("百度"));
    m_command10 = place<QPushButton>(m_frame5, "Command10", 456, 20, 73, 25, QStringLiteral("添加题目"));
    connect(m_text11, &QLineEdit::textChanged, this, &QuestionPage::onText11Changed);
    connect(m_command8, &QPushButton::clicked, this, &QuestionPage::onCommand8Clicked);
    connect(m_command9, &QPushButton::clicked, this, &QuestionPage::onCommand9Clicked);
    connect(m_command10, &QPushButton::clicked, this, &QuestionPage::addQuestionRequested);

    m_frame6 = place<QGroupBox>(this, "Frame6", 8, 66, 537, 201);
    m_frame6->setTitle(QStringLiteral("问题区"));
    m_listView1 = place<QTreeView>(m_frame6, "ListView1", 8, 20, 521, 173);
    m_model = new QuestionListModel(this);
    m_listView1->setModel(m_model);
    m_listView1->setRootIsDecorated(false);
    m_listView1->setUniformRowHeights(true);
    m_listView1->setAlternatingRowColors(true);
    m_listView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_listView1, &QTreeView::clicked, this, &QuestionPage::onListView1Clicked);

    m_frame7 = place<QGroupBox>(this, "Frame7", 8, 272, 537, 61);
    m_frame7->setTitle(QStringLiteral("答案区"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    m_label9 = place<QLabel>(m_frame7, "Label9", 8, 18, 521, 18, QStringLiteral("题目："));
    m_label10 = place<QLabel>(m_frame7, "Label10", 8, 38, 521, 18, QStringLiteral("答案："));
    for (QLabel *label : {m_label9, m_label10}) {
        label->setFont(arial);
        label->setTextFormat(Qt::PlainText); // a question holding < or & shows as typed
    }
    QPalette magenta = m_label10->palette();
    magenta.setColor(QPalette::WindowText, QColor(255, 0, 255));
    m_label10->setPalette(magenta);
}

void QuestionPage::setUpColumns()
{
    m_listView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = m_listView1->header();
    header->setStretchLastSection(false);
    m_listView1->setColumnHidden(0, true); // 编号: width 0
    m_listView1->setColumnWidth(1, ui::twips(6000));
    m_listView1->setColumnWidth(2, ui::twips(1600));
}

void QuestionPage::showCount()
{
    const auto count = db::countQuestions();
    if (!count.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("题库"), count.error));
    if (!count.value)
        return;
    m_frame6->setTitle(QStringLiteral("问题区   <<< 共有  ") + calc::numberText(double(*count.value))
                       + QStringLiteral("  条记录 >>>"));
}

void QuestionPage::importQuestions()
{
    const QString path = ui::chooseQuestionFile(this, ui::FileAction::Open, QStringLiteral("导入题目"));
    if (path.isEmpty())
        return;
    const knowledge::TransferOutcome outcome = knowledge::importQuestionFile(path);
    ui::showHint(this, outcome.message);
    if (!outcome.ok)
        return;
    // What the page shows includes the new questions at once.
    if (isVisible())
        showCount();
    if (!m_text11->text().isEmpty() || m_model->rowCount() > 0)
        onText11Changed(m_text11->text());
}

void QuestionPage::exportQuestions()
{
    const QString path = ui::chooseQuestionFile(this, ui::FileAction::Save, QStringLiteral("导出我添加的题目"),
                                                QStringLiteral("我添加的题目.csv"));
    if (!path.isEmpty())
        ui::showHint(this, knowledge::exportPlayerQuestions(path).message);
}

void QuestionPage::onText11Changed(const QString &text)
{
    // The rows read before a failure stay.
    auto found = db::listQuestions(text);
    m_model->setRows(found.value ? std::move(*found.value) : db::QuestionRows());
    if (found.ok()) {
        m_searchFailureShown = false;
        return;
    }
    // The search runs on every keystroke: one box for a run of failures.
    if (m_searchFailureShown)
        return;
    m_searchFailureShown = true;
    ui::showHint(this, db::readFailure(QStringLiteral("题库"), found.error));
}

void QuestionPage::onListView1Clicked(const QModelIndex &index)
{
    if (m_model->rowCount() == 0 || !index.isValid())
        return;
    m_selectedId = m_model->id(index.row());
    const auto question = db::questionById(m_selectedId);
    if (!question.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("题库"), question.error));
    if (!question.value)
        return; // gone since the search: the labels keep what they show
    m_label9->setText(QStringLiteral("题目：") + question.value->question);
    m_label10->setText(QStringLiteral("答案：") + question.value->answer);
}

void QuestionPage::onCommand8Clicked()
{
    m_text11->clear();
}

void QuestionPage::onCommand9Clicked()
{
    const QString host = base::setting(QStringLiteral("web/search"), QStringLiteral("https://www.baidu.com"));
    ui::openExternal(knowledge::webSearchAddress(host, m_text11->text()));
}
