/*
 * Checks that ui::showHint opens a box titled 提示 with an information icon and one button, and
 * shows the given text in plain text format. Each data row runs the same check: the handler given
 * to testsupport::closeNextModal copies the box's properties into locals, and those are compared
 * once showHint returns.
 */
#include "TestSupport.h"

#include "ui/MessageHint.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The one "提示" box. Its messages quote settings and typed text, so they
// are shown as written.
class TestMessageHint : public QObject
{
    Q_OBJECT

private slots:
    void showsTextAsWritten_data();
    void showsTextAsWritten();
};

void TestMessageHint::showsTextAsWritten_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("plain message") << "添加新题目成功!";
    QTest::newRow("setting holding a link")
        << "设置 web/official 不是有效的网址：<a href=\"https://evil.test/\">官网</a>";
    QTest::newRow("question holding tags") << "这道题已经在题库中了：\n题目：<b>粗</b> & <i>斜</i>\n答案：对";
}

void TestMessageHint::showsTextAsWritten()
{
    QFETCH(QString, text);

    QString title;
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The handler is registered before showHint because showHint does not return while the box is
    // open. It captures by reference so the values outlive the box.
    testsupport::closeNextModal([&](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        // Any other window leaves the defaults in place, such as an empty title and NoIcon, so the
        // comparisons below fail instead of dereferencing null.
        if (!box)
            return;
        title = box->windowTitle();
        shown = box->text();
        format = box->textFormat();
        icon = box->icon();
        buttons = int(box->buttons().size());
    });
    ui::showHint(nullptr, text); // returns when the box is closed

    QCOMPARE(title, QStringLiteral("提示"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, 1);
    QCOMPARE(shown, text);
    // PlainText rather than AutoText. With AutoText, Qt would guess that the link and tag rows are
    // rich text and render them instead of showing them as written.
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(TestMessageHint)
#include "TestMessageHint.moc"
