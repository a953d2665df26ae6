#pragma once

#include "base/message_sink.h"

#include <QWidget>
#include <functional>

class QEventLoop;

// Base of every window of both programs. Enter moves the focus like Tab, an after-create event
// fires once after construction when the event loop has run, a first-activate event fires at the
// first activation only, and the form can be fitted into the main window. Modal display runs the
// form's own loop and ends with its modal result.
class TZymForm : public QWidget
{
    Q_OBJECT

public:
    explicit TZymForm(QWidget* owner = nullptr);
    ~TZymForm() override;

    // Enter is turned into Tab (true by default).
    bool ActivReturn() const { return activReturn_; }
    void SetActivReturn(bool on) { activReturn_ = on; }

    // Free text for the form's owner; the framework never reads it.
    QString TagString() const { return tagString_; }
    void SetTagString(const QString& text) { tagString_ = text; }

    // Switching it on fits the form into the main window at once, before the form's settings
    // are read.
    bool MainFormSize() const { return mainFormSize_; }
    void SetMainFormSize(bool on);

    // Fits the form into the main window (no control) or centres it over the main window with
    // room for the control.
    void MaxWindow(QWidget* control = nullptr);

    // Shows the form modally and returns when it closes; the result is its modal result.
    ModalResult ShowModal();
    ModalResult GetModalResult() const { return modalResult_; }
    // A result other than None closes a form that is shown modally (when its close query allows).
    void SetModalResult(ModalResult result);
    bool IsShownModal() const { return loop_ != nullptr; }

    // Runs the activation handling: the first time the first-activate event, then always the
    // activate event. Called from the window activation; an MDI container calls it for its child.
    void Activate();

    // Runs the create handling once the whole form is constructed; accessors call it right after
    // construction, and it runs by itself before the first show or the after-create event.
    void EnsureCreated();
    bool IsCreated() const { return created_; }

    // The first open form of exactly this class, else a new top-level one.
    template <class T> static T* AutoCreate()
    {
        if (T* open = FindOpen<T>())
            return open;
        T* form = new T();
        form->EnsureCreated();
        return form;
    }
    template <class T> static bool isFormCreate() { return FindOpen<T>() != nullptr; }

    // Adds a control class on which Enter keeps its own meaning (the push button is the only
    // one at start). Descendant classes are covered too.
    static void ExcludeEnterClass(const QMetaObject* cls);
    // Called with Alt+F1 when the form did not use the key itself. Left unset on purpose until
    // the internal record view exists; unset, the key does nothing.
    static std::function<void(TZymForm*)> ZymFormAltF1Hook;

Q_SIGNALS:
    void afterCreate(TZymForm* sender);
    void firstActivate(TZymForm* sender);
    void activated(TZymForm* sender);
    // May veto the Enter-to-Tab replacement by setting the flag to false.
    void testReturn(TZymForm* sender, bool& replaceReturn);
    void resized(TZymForm* sender);
    // The close query: clearing the flag keeps the form open.
    void closeQuery(TZymForm* sender, bool& canClose);
    void closed(TZymForm* sender);

protected:
    // The hooks of descendants, each run before the matching signal.
    virtual void ZymFormCreate() {}
    virtual void ZymFormAfterCreate() {}
    virtual bool ZymFormCloseQuery() { return true; }
    virtual void ZymFormClose() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class ZymFormKeyFilter;
    template <class T> static T* FindOpen()
    {
        for (QWidget* w : openForms()) {
            if (qstrcmp(w->metaObject()->className(), T::staticMetaObject.className()) == 0)
                return static_cast<T*>(w);
        }
        return nullptr;
    }
    static QList<QWidget*> openForms();

    // The Enter rule; true when the key was consumed.
    bool handleReturn(QWidget* focus);
    bool handleAltF1();

    bool activReturn_ = true;
    QString tagString_;
    bool mainFormSize_ = false;
    bool created_ = false;
    bool firstActivated_ = false;
    ModalResult modalResult_ = ModalResult::None;
    QEventLoop* loop_ = nullptr;
};
