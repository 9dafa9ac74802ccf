// Which build of the program the scenarios drive: the Linux program, or the 64-bit Windows program under Wine.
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

    // Makes ready what the program needs before it can start (for Wine: its prefix, made once and then kept) and
    // clears what an earlier scenario left (a Wine server bound to an X display that has gone). False with the
    // reason in `error` when it cannot.
    bool Prepare(const QProcessEnvironment& environment, QString& error) const;

    // Ends whatever the program left running after it (Wine's server and its helper processes).
    void CleanUp() const;

private:
    TProgramUnderTest(QString name, bool underWine) : name_(std::move(name)), underWine_(underWine) {}

    QProcessEnvironment WineEnvironment(const QProcessEnvironment& base) const;

    QString name_;
    bool underWine_;
};
