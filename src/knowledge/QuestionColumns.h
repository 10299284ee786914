#pragma once

class QTreeView;

// The question list (ListView1) made readable: 题目 and 答案 share the
// list's width by what they hold, 分类 stays narrow beside them, and each
// row's tooltip shows its whole question, answer and category.
namespace knowledge {

struct ColumnWidths
{
    int question = 0;
    int answer = 0;
};

// Shares available pixels between the two columns, given the widths their
// longest texts need. Both fit: the answer gets its need and the question
// the rest. Otherwise a column needing at most half gets its need and the
// other the rest; when both need more than half, they share in proportion
// to their needs.
ColumnWidths shareWidth(int available, int questionNeed, int answerNeed);

// The widths are worked out again whenever the rows change, from the texts
// of the first 200 rows; an empty list keeps its laid-out widths
// (题目 and 分类 together 400, 答案 106). The hidden 编号 column stays hidden.
void fitQuestionColumns(QTreeView *list);

} // namespace knowledge
