#pragma once

#include "TestSupport.h"

#include "app/MainWindow.h"
#include "app/WindowController.h"
#include "ui/MessageHint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A main window over a game database of the test's choice (which must
// outlive it), driven by the controls' names as the player drives it.
class MainWindowRun
{
public:
    explicit MainWindowRun(const testsupport::TempDatabase &database)
    {
        database.use();
        if (m_controller.start())
            m_window = m_controller.mainWindow();
    }

    MainWindow *window() const { return m_window; }

    template <class W = QLineEdit>
    W *field(const char *name, const std::source_location where = std::source_location::current()) const
    {
        return testsupport::child<W>(m_window, QString::fromLatin1(name), where);
    }
    QComboBox *combo(const char *name) const { return field<QComboBox>(name); }

    QColor textColour(const char *name) const { return field(name)->palette().color(QPalette::Text); }
    // The colour the field shows with the standard text colour.
    QColor standardColour(const char *name) const { return QApplication::palette(field(name)).color(QPalette::Text); }

    // What the player saw while a button ran.
    struct Outcome
    {
        QStringList messages;
        bool indicatorShown = false;     // picLOAD appeared during the click
        QList<bool> indicatorBehindMessage; // whether picLOAD was up, per message
        bool indicatorHiddenAfter = false;
    };

    Outcome click(const char *button) const
    {
        Outcome outcome;
        QWidget *picLoad = field<QWidget>("picLOAD");
        ShowWatch watch(picLoad, &outcome.indicatorShown);
        ui::setHintHandler([&](QWidget *, const QString &text) {
            outcome.messages << text;
            outcome.indicatorBehindMessage << picLoad->isVisible();
        });
        QTest::mouseClick(field<QPushButton>(button), Qt::LeftButton);
        ui::setHintHandler({});
        outcome.indicatorHiddenAfter = picLoad->isHidden();
        return outcome;
    }

    // Picks the item with this text from a combo box's drop-down list.
    void choose(const char *comboName, const QString &item) const
    {
        QComboBox *box = combo(comboName);
        box->showPopup();
        box->view()->setCurrentIndex(box->model()->index(box->findText(item), 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }

private:
    class ShowWatch : public QObject
    {
    public:
        ShowWatch(QWidget *watched, bool *shown)
            : m_shown(shown)
        {
            watched->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                *m_shown = true;
            return false;
        }

    private:
        bool *m_shown;
    };

    WindowController m_controller;
    MainWindow *m_window = nullptr;
};
