#pragma once
#include "common/ui/prompts.h"

namespace common::ui {

class QtPrompts final : public Prompts {
public:
    Answer message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                   Buttons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &folder) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &folder) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt,
                                 const QString &initial) override;
    bool openWithDesktop(const QString &path) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool printerSetup(QWidget *parent, QPrinter &printer, const QString &title) override;
};

} // namespace common::ui
