// From "OK" of the data dialog to the chart-type chooser: the dialog's checks,
// the progress window with its timer slices for a family of ten curves, and
// the chooser coming up. Measured in wall time on the offscreen platform, for
// the computation timer at 0 ms and at 1 ms.
#include "common/ui/prompts.h"
#include "velmora/app/FrmDane.h"
#include "velmora/model/model_startup.h"
#include "velmora/app/session.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {

// Answers every question with "OK"; the run asks none.
class SilentPrompts final : public common::ui::Prompts {
public:
    common::ui::Answer message(QWidget *, common::ui::Icon, const QString &, const QString &,
                               common::ui::Buttons) override
    {
        return common::ui::Answer::Ok;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> input(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    bool openWithDesktop(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &) override { return true; }
    bool printerSetup(QWidget *, QPrinter &, const QString &) override { return false; }
};

QApplication &application()
{
    static int argc = 1;
    static char name[] = "velmora_gui_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

QWidget *visibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

void BM_OkToChooserTenCurves(benchmark::State &state)
{
    application();
    velmora::VelmoraModel model = velmora::startupModel(QDir::tempPath());
    SilentPrompts prompts;
    velmora::Session session(model, prompts);
    session.locale = QLocale::c();
    session.computeIntervalMs = int(state.range(0));

    for (auto _ : state) {
        state.PauseTiming();
        auto *dialog = velmora::FrmDane::open(session, nullptr);
        dialog->fillExampleMotor();
        dialog->findChild<QRadioButton *>(QStringLiteral("Opt3"))->click();
        // Rotor resistance 1 to 10 Ohm in steps of 1: ten curves.
        dialog->findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QStringLiteral("1"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text9"))->setText(QStringLiteral("10"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Text10"))->setText(QStringLiteral("1"));
        QCoreApplication::processEvents();
        state.ResumeTiming();

        dialog->runOk();
        QWidget *chooser = nullptr;
        while (!(chooser = visibleWindow(QStringLiteral("FrmTypCh"))))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        state.PauseTiming();
        if (model.CurveCount != 10)
            state.SkipWithError("the family does not have ten curves");
        delete chooser;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OkToChooserTenCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
