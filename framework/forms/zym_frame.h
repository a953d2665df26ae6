#pragma once

#include <QFrame>

// Base of every in-house frame: an after-create event once the event loop has run after
// construction, a destroy event before the frame's controls go, and release on request from one
// of its own handlers.
class TZymFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TZymFrame(QWidget* parent = nullptr);
    ~TZymFrame() override;

    QString TagString() const { return tagString_; }
    void SetTagString(const QString& text) { tagString_ = text; }

    // Frees the frame once control is back in the event loop, so a handler of the frame may
    // call it.
    void Release() { deleteLater(); }

Q_SIGNALS:
    void afterCreate(TZymFrame* sender);
    void destroying(TZymFrame* sender);

protected:
    virtual void ZymFrameAfterCreate() {}
    bool event(QEvent* event) override;

private:
    QString tagString_;
};
