/*
 * Checks that Qt's built-in texts appear in Chinese once the toolbox installs Qt's zh_CN
 * translations. initTestCase must pass first, because both later tests read strings that only the
 * loaded qtbase_zh_CN catalogue supplies. One test shows a hint box and reads its OK button. The
 * data-driven test builds six kinds of field, opens each one's right-click menu and compares the
 * entries, with greyed entries expected to carry a " (disabled)" suffix.
 */
#include "TestSupport.h"

#include "app/QtTranslations.h"
#include "ui/FieldRules.h"
#include "ui/MessageHint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <memory>

// Qt's own texts, which the toolbox does not write itself, read in Chinese:
// the buttons of message boxes and the right-click menus of text fields.
// Needs Qt's translations: Debian package qt6-translations-l10n.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hintBoxButtonReadsOk();
    void rightClickMenus_data();
    void rightClickMenus();
};

namespace {

// Failure text shared by both checks in initTestCase, so a missing package is reported the same
// way whichever check fails.
const char Missing[] = "缺少 Qt 中文翻译（qt6-translations-l10n）";

} // namespace

void TestQtTranslations::initTestCase()
{
    // The catalogue is looked for in Qt's own translations directory, so a missing file fails here
    // with its full path before installation is tried.
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    QVERIFY2(QFile::exists(file), qPrintable(QString::fromUtf8(Missing) + QStringLiteral("：没有 ") + file));
    // A false result fails the whole test case, so the menu tests never run against untranslated
    // texts.
    QVERIFY2(app::installQtChineseTranslations(qApp), Missing);
}

void TestQtTranslations::hintBoxButtonReadsOk()
{
    QString button;
    // The callback is handed each captured window; only a QMessageBox that has an Ok button sets
    // the text, so any other window leaves button empty and the comparison below fails.
    testsupport::ModalCapture hint([&button](QWidget *window) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->button(QMessageBox::Ok))
            button = box->button(QMessageBox::Ok)->text();
    });
    // With a null parent the box must still appear for hint.seen() to become true.
    ui::showHint(nullptr, QStringLiteral("您输入的等级有误！"));
    QVERIFY2(hint.seen(), "no message box came");
    QCOMPARE(button, QStringLiteral("确定"));
}

void TestQtTranslations::rightClickMenus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("items");

    // Qt's zh_CN wording; 撤消, 重做 and 粘贴 are greyed while there is
    // nothing to take back, redo or (for a field nobody types into) paste.
    const QString undo = QStringLiteral("撤消(&U)"), redo = QStringLiteral("重做(&R)"),
                  cut = QStringLiteral("剪切(&T)"), copy = QStringLiteral("复制(&C)"),
                  paste = QStringLiteral("粘贴(&P)"), erase = QStringLiteral("删除"),
                  selectAll = QStringLiteral("全选");
    // Appended to each entry the menu is expected to show greyed.
    const QString off = QStringLiteral(" (disabled)");
    QTest::newRow("text field") << "line edit"
                                << QStringList{undo + off, redo + off, cut, copy, paste, erase, selectAll};
    QTest::newRow("digits-only field") << "digits-only"
                                       << QStringList{undo + off, redo + off, cut, copy, paste, erase, selectAll};
    QTest::newRow("field nobody types into")
        << "no-typing" << QStringList{undo + off, redo + off, cut, copy, paste + off, erase, selectAll};
    // Read-only widgets list only copy and select-all; the editing entries are absent rather than
    // greyed.
    QTest::newRow("read-only result field") << "read-only" << QStringList{copy, selectAll};
    QTest::newRow("read-only text") << "read-only text" << QStringList{copy, selectAll};
    QTest::newRow("answer label") << "label" << QStringList{copy, selectAll};
}

void TestQtTranslations::rightClickMenus()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, items);

    // The clipboard holds digits, so paste is enabled for every field that takes typing, the
    // digits-only one included; only the no-typing field keeps paste greyed.
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    std::unique_ptr<QWidget> field;
    if (kind == QLatin1String("label")) {
        auto *label = new QLabel(QStringLiteral("答案：隋朝"));
        ui::makeSelectable(label, true);
        field.reset(label);
    } else if (kind == QLatin1String("read-only text")) {
        auto *text = new QPlainTextEdit(QStringLiteral("在杏花村与柳老汉对话。"));
        text->setReadOnly(true);
        // Selecting the text gives the copy entry something to copy, so it is enabled.
        text->selectAll();
        field.reset(text);
    } else {
        auto *edit = new QLineEdit(QStringLiteral("12345"));
        if (kind == QLatin1String("digits-only"))
            ui::applyEntryRule(edit, calc::EntryRule::DigitsOnly);
        else if (kind == QLatin1String("no-typing"))
            ui::applyEntryRule(edit, calc::EntryRule::NoTyping);
        else if (kind == QLatin1String("read-only"))
            ui::setUpResultFields({edit});
        // Only the "read-only" row becomes non-editable; the other three stay editable, which is
        // why their menus list undo, cut and paste.
        edit->setReadOnly(kind == QLatin1String("read-only"));
        edit->setSelection(0, 2); // part of it: copy and select-all both apply
        field.reset(edit);
    }
    field->show();
    // A QPlainTextEdit receives mouse events on its viewport, so its menu is asked for there;
    // other widgets are asked directly.
    auto *area = qobject_cast<QPlainTextEdit *>(field.get());
    QCOMPARE(testsupport::contextMenuItems(area ? area->viewport() : field.get(), false), items);
}

QTEST_MAIN(TestQtTranslations)
#include "TestQtTranslations.moc"
