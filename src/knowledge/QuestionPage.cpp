#include "knowledge/QuestionPage.h"

#include "base/Settings.h"
#include "calc/NumberText.h"
#include "db/Connection.h"
#include "db/Statements.h"
#include "knowledge/QuestionColumns.h"
#include "knowledge/QuestionListModel.h"
#include "knowledge/QuestionRowDelegate.h"
#include "knowledge/QuestionRules.h"
#include "knowledge/QuestionSearch.h"
#include "knowledge/QuestionTransfer.h"
#include "ui/ExternalOpen.h"
#include "ui/FieldRules.h"
#include "ui/FileChooser.h"
#include "ui/Keyboard.h"
#include "ui/Layout.h"
#include "ui/LengthLimit.h"
#include "ui/MessageHint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

using ui::place;

QuestionPage::QuestionPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture3"));

    auto *keywordFrame = place<QGroupBox>(this, "Frame5", 8, 8, 537, 53);
    keywordFrame->setTitle(QStringLiteral("关键字 (科技、师门、夜袭等)"));
    m_searchBox = place<QLineEdit>(keywordFrame, "Text11", 8, 20, 209, 25);
    ui::limitLength(m_searchBox, knowledge::MaxSearchCharacters, QStringLiteral("搜索内容"));
    m_categoryFilter = place<QComboBox>(keywordFrame, "CategoryFilter", 222, 20, 83, 25);
    m_categoryFilter->addItem(knowledge::allCategories());
    m_categoryFilter->setAccessibleName(QStringLiteral("题目分类"));
    m_categoryFilter->setToolTip(QStringLiteral("只列出所选分类的题目"));
    auto *clearButton = place<QPushButton>(keywordFrame, "Command8", 312, 20, 65, 25, QStringLiteral("清空"));
    auto *webSearchButton = place<QPushButton>(keywordFrame, "Command9", 384, 20, 65, 25, QStringLiteral("百度"));
    auto *addButton = place<QPushButton>(keywordFrame, "Command10", 456, 20, 73, 25, QStringLiteral("添加题目"));
    connect(m_searchBox, &QLineEdit::textChanged, this, &QuestionPage::onSearchTextChanged);
    connect(m_categoryFilter, &QComboBox::currentIndexChanged, this, &QuestionPage::onCategoryChanged);
    connect(clearButton, &QPushButton::clicked, this, &QuestionPage::clearSearch);
    connect(webSearchButton, &QPushButton::clicked, this, &QuestionPage::searchTheWeb);
    connect(addButton, &QPushButton::clicked, this, &QuestionPage::addQuestionRequested);
    addButton->setToolTip(ui::replacesMainWindowTip());

    m_questionArea = place<QGroupBox>(this, "Frame6", 8, 66, 537, 201);
    m_questionArea->setTitle(QStringLiteral("问题区"));
    m_questionList = place<QTreeView>(m_questionArea, "ListView1", 8, 20, 521, 173);
    m_model = new QuestionListModel(this);
    m_questionList->setModel(m_model);
    // Near matches carry a grey "相似"; the searched characters are highlighted.
    m_questionList->setItemDelegateForColumn(1, new QuestionRowDelegate(m_questionList));
    m_search = new knowledge::QuestionSearch(this);
    connect(m_search, &knowledge::QuestionSearch::rowsReady, this, &QuestionPage::showFoundRows);
    connect(m_search, &knowledge::QuestionSearch::countReady, this, &QuestionPage::matchesCounted);
    // The next page is read when the list is scrolled near its end. (Not
    // through Qt's fetchMore: a tree view fetches on every layout, so each
    // page would pull in the next until the whole bank is read.)
    connect(m_questionList->verticalScrollBar(), &QScrollBar::valueChanged, this, &QuestionPage::readMoreIfNearEnd);
    m_questionList->setRootIsDecorated(false);
    m_questionList->setUniformRowHeights(true);
    m_questionList->setAlternatingRowColors(true);
    m_questionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_questionList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The answer area shows the current row, moved by mouse or keys alike;
    // Enter reads it again.
    connect(m_questionList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QuestionPage::showQuestionAt);
    m_questionList->installEventFilter(this);

    auto *answerArea = place<QGroupBox>(this, "Frame7", 8, 272, 537, 61);
    answerArea->setTitle(QStringLiteral("答案区"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    m_shownQuestion = place<QLabel>(answerArea, "Label9", 8, 18, 521, 18, QStringLiteral("题目："));
    m_shownAnswer = place<QLabel>(answerArea, "Label10", 8, 38, 521, 18, QStringLiteral("答案："));
    for (QLabel *label : {m_shownQuestion, m_shownAnswer}) {
        label->setFont(arial);
        label->setTextFormat(Qt::PlainText); // a question holding < or & shows as typed
    }
    QPalette magenta = m_shownAnswer->palette();
    magenta.setColor(QPalette::WindowText, QColor(255, 0, 255));
    m_shownAnswer->setPalette(magenta);
    for (QLabel *label : {m_shownQuestion, m_shownAnswer})
        ui::makeSelectable(label, true);

    ui::setTabOrder({m_searchBox, m_categoryFilter, clearButton, webSearchButton, addButton, m_questionList,
                     m_shownQuestion, m_shownAnswer});
}

QWidget *QuestionPage::searchBox() const
{
    return m_searchBox;
}

void QuestionPage::focusSearchBox()
{
    m_searchBox->setFocus(Qt::ShortcutFocusReason);
    m_searchBox->selectAll();
}

bool QuestionPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_questionList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            showQuestionAt(m_questionList->currentIndex());
    }
    return QWidget::eventFilter(watched, event);
}

void QuestionPage::setUpColumns()
{
    m_questionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = m_questionList->header();
    header->setStretchLastSection(false);
    m_questionList->setColumnHidden(0, true); // 编号: width 0
    // 题目 6000 and 答案 1600 twips while empty; then shared by what the rows hold.
    knowledge::fitQuestionColumns(m_questionList);
}

void QuestionPage::showCount()
{
    fillCategoryFilter();
    const auto count = db::countQuestions();
    if (!count.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("题库"), count.error));
    if (!count.value)
        return;
    m_questionArea->setTitle(QStringLiteral("问题区   <<< 共有  ") + calc::numberText(double(*count.value))
                             + QStringLiteral("  条记录 >>>"));
}

void QuestionPage::fillCategoryFilter()
{
    const auto present = db::questionCategories();
    if (!present.value)
        return; // the count that follows reports the failure
    QStringList items{knowledge::allCategories()};
    items << knowledge::orderedCategories(*present.value);
    QStringList shown;
    for (int i = 0; i < m_categoryFilter->count(); ++i)
        shown << m_categoryFilter->itemText(i);
    if (items == shown)
        return;
    // Refilling is no choice of the player's: the chosen category stays
    // while the bank holds it, and the list is not searched again.
    const QString chosen = m_categoryFilter->currentText();
    m_fillingCategories = true;
    m_categoryFilter->clear();
    m_categoryFilter->addItems(items);
    m_categoryFilter->setCurrentIndex(std::max(0, int(items.indexOf(chosen))));
    m_fillingCategories = false;
    if (m_categoryFilter->currentText() != chosen)
        onCategoryChanged();
}

QString QuestionPage::chosenCategory() const
{
    return m_categoryFilter->currentIndex() > 0 ? m_categoryFilter->currentText() : QString();
}

void QuestionPage::onCategoryChanged()
{
    if (!m_fillingCategories)
        onSearchTextChanged(m_searchBox->text());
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
    if (!m_searchBox->text().isEmpty() || m_model->rowCount() > 0)
        onSearchTextChanged(m_searchBox->text());
}

void QuestionPage::exportQuestions()
{
    const QString path = ui::chooseQuestionFile(this, ui::FileAction::Save, QStringLiteral("导出我添加的题目"),
                                                QStringLiteral("我添加的题目.csv"));
    if (!path.isEmpty())
        ui::showHint(this, knowledge::exportPlayerQuestions(path).message);
}

void QuestionPage::onSearchTextChanged(const QString &text)
{
    // The list keeps the last rows until the new ones arrive: no flicker
    // between keystrokes.
    m_search->start(text, chosenCategory());
}

void QuestionPage::showFoundRows(const db::QuestionRows &rows, bool first, bool atEnd, const QString &error, bool busy)
{
    // The rows read before a failure stay.
    if (first)
        m_model->setRows(rows, !atEnd, m_search->text());
    else
        m_model->appendRows(rows, !atEnd);
    if (error.isEmpty()) {
        if (first)
            m_searchFailureShown = false;
        return;
    }
    // Another program writing to the bank: the next keystroke tries again;
    // a box per keystroke would only be in the way.
    if (busy) {
        emit notice(QStringLiteral("题库正忙，请稍后再搜"));
        return;
    }
    // The search runs on every keystroke: one box for a run of failures.
    if (m_searchFailureShown)
        return;
    m_searchFailureShown = true;
    ui::showHint(this, db::readFailure(QStringLiteral("题库"), error));
}

void QuestionPage::readMoreIfNearEnd()
{
    const QScrollBar *bar = m_questionList->verticalScrollBar();
    if (m_model->canReadMore() && bar->value() >= bar->maximum() - 2 * bar->pageStep()) {
        m_model->markReadingMore();
        m_search->fetchMore();
    }
}

bool QuestionPage::isSearching() const
{
    return m_search->isBusy();
}

void QuestionPage::showQuestionAt(const QModelIndex &index)
{
    if (m_model->rowCount() == 0 || !index.isValid())
        return;
    const auto question = db::questionById(m_model->id(index.row()));
    if (!question.ok())
        ui::showHint(this, db::readFailure(QStringLiteral("题库"), question.error));
    if (!question.value)
        return; // gone since the search: the labels keep what they show
    m_shownQuestion->setText(QStringLiteral("题目：") + question.value->question);
    m_shownAnswer->setText(QStringLiteral("答案：") + question.value->answer);
}

void QuestionPage::clearSearch()
{
    m_searchBox->clear();
}

void QuestionPage::searchTheWeb()
{
    const QString host = base::setting(knowledge::WebSearchKey, QStringLiteral("https://www.baidu.com"));
    ui::openSettingAddress(this, knowledge::checkedWebSearchAddress(host, m_searchBox->text()));
}
