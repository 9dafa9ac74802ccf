// Which build of the program the scenarios drive: the Linux program, or the shipped 32-bit Windows program under Wine.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program every scenario of one run starts; chosen once, before the scenarios run.
class TProgramUnderTest {
public:
    // Chooses the program by its name, "linux" (the default) or "windows"; false for any other name.
    static bool Choose(const QString& name);

    static const TProgramUnderTest& Current();

    // "linux" or "windows": the scenarios keep their pictures and logs in a folder of this name.
    QString Name() const { return name_; }

    bool UnderWine() const { return underWine_; }

    // What to start and with which arguments.
    QString Program() const;
    QStringList Arguments() const;

    // Adds what the program needs to the environment it starts with.
    void AddEnvironment(QProcessEnvironment& environment) const;

    // Makes ready what the program needs before it can start (for Windows: the root it runs in, made once and then
    // kept). False with the reason in `error` when it cannot.
    bool Prepare(const QProcessEnvironment& environment, QString& error) const;

    // Notes the process just started for a scenario: for Windows, the runner whose session a program beside it joins.
    static void NoteStarted(qint64 processId);

    // For Windows: the runner's arguments that start a program in the session of the program started last.
    QStringList BesideArguments() const;

private:
    TProgramUnderTest(QString name, bool underWine) : name_(std::move(name)), underWine_(underWine) {}

    QString name_;
    bool underWine_;
};
