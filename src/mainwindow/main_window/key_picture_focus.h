#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace tessarin {

// The keyboard picture as one Tab stop. One key button at a time takes Tab (the others take the
// focus only from a click or an arrow key); the arrow keys move the focus to the nearest usable
// key in their direction as the buttons stand (NearestKey), and whichever key has the focus
// becomes the one Tab reaches. Usable: enabled and not hidden.
class KeyPictureFocus : public QObject {
  public:
    // `keys`: every button of the picture; `first`: the key Tab reaches until another has had
    // the focus (the first usable key while it cannot take it).
    KeyPictureFocus(std::vector<QWidget*> keys, QWidget* first, QObject* parent);

    QWidget* TabStop() const { return tabStop_.data(); }
    const std::vector<QWidget*>& Keys() const { return keys_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakeTabStop(QWidget* key);
    QWidget* FirstUsable() const;
    void KeepTabStopUsable();
    // True when the arrow was the picture's to handle (whether or not the focus moved).
    bool Move(QWidget& from, int qtKey);

    std::vector<QWidget*> keys_;
    QWidget* first_;
    QPointer<QWidget> tabStop_;
};

}  // namespace tessarin
