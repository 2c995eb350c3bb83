#include "platform/qt/QtPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace kelvane::qt {

namespace {

// Lives as a child of its QMenu: builds the actions from the items, keeps them in step
// and reports choices.
class TMenuMirror : public QObject, private IPopupMenuListener {
public:
    TMenuMirror(TPopupMenu& menu, QMenu& qmenu, bool firesOnPopup)
        : QObject(&qmenu), menu_(&menu), qmenu_(qmenu) {
        menu_->AddListener(this);
        if (firesOnPopup)
            QObject::connect(&qmenu_, &QMenu::aboutToShow, this, [this] {
                if (menu_)
                    menu_->DoPopup();
            });
        Rebuild();
    }
    ~TMenuMirror() override {
        if (menu_)
            menu_->RemoveListener(this);
    }

private:
    void PopupMenuChanged(TPopupMenu&) override {
        if (Shape(menu_->Items()) == shape_)
            SyncStates();
        else
            Rebuild();
    }
    void PopupMenuDestroyed(TPopupMenu&) override {
        menu_ = nullptr;
        Clear();
    }

    // The tree's layout: the items' commands with separators and submenu bounds. While
    // it stays the same the actions are updated in place, so an open menu stays open.
    static std::vector<std::int64_t> Shape(const TMenuItem& root) {
        std::vector<std::int64_t> shape;
        AddShape(root, shape);
        return shape;
    }
    static void AddShape(const TMenuItem& parent, std::vector<std::int64_t>& shape) {
        for (int i = 0; i < parent.Count(); ++i) {
            const TMenuItem& item = *parent.Items(i);
            shape.push_back(item.IsSeparator() ? -1 : static_cast<std::int64_t>(item.Command()));
            if (item.Count() > 0 && !item.IsSeparator()) {
                shape.push_back(-2);
                AddShape(item, shape);
                shape.push_back(-3);
            }
        }
    }

    struct TBound {
        std::uint32_t Command;
        QPointer<QAction> Action;
    };

    void Clear() {
        // Actions and submenus go later: this may run inside one of their own signals.
        for (const TBound& b : bound_) {
            if (!b.Action)
                continue;
            if (QMenu* sub = b.Action->menu())
                sub->deleteLater(); // with its own action, separators and items
            else
                b.Action->deleteLater();
        }
        for (QAction* action : qmenu_.actions()) {
            qmenu_.removeAction(action);
            if (action->parent() == &qmenu_) // a separator
                action->deleteLater();
        }
        bound_.clear();
        shape_.clear();
    }

    void Rebuild() {
        Clear();
        if (!menu_)
            return;
        Build(qmenu_, menu_->Items());
        shape_ = Shape(menu_->Items());
        SyncStates();
    }

    void Build(QMenu& target, TMenuItem& parent) {
        for (int i = 0; i < parent.Count(); ++i) {
            TMenuItem& item = *parent.Items(i);
            if (item.IsSeparator()) {
                target.addSeparator();
                continue;
            }
            const std::uint32_t command = item.Command();
            QAction* action;
            if (item.Count() > 0) {
                // Parented to the top menu, so Clear finds it wherever it sits.
                auto* sub = new QMenu(&qmenu_);
                action = sub->menuAction();
                target.addAction(action);
                Build(*sub, item);
            } else {
                action = new QAction(this);
                target.addAction(action);
                QObject::connect(action, &QAction::triggered, this, [this, command] { Choose(command); });
            }
            bound_.push_back({command, action});
        }
    }

    void SyncStates() {
        if (!menu_)
            return;
        for (const TBound& b : bound_) {
            const TMenuItem* item = menu_->Items().Find(b.Command);
            if (!item || !b.Action)
                continue;
            b.Action->setText(QString::fromStdString(item->Caption()));
            b.Action->setEnabled(item->Enabled());
            if (!b.Action->menu()) {
                b.Action->setCheckable(item->AutoCheck() || item->Checked());
                b.Action->setChecked(item->Checked());
            }
        }
    }

    void Choose(std::uint32_t command) {
        if (!menu_)
            return;
        // The handler may destroy the menu, this mirror or its QMenu.
        QPointer<QObject> alive(this);
        menu_->DispatchCommand(command);
        // Qt toggled a checkable action by itself: the item's own state is the truth.
        if (alive)
            SyncStates();
    }

    TPopupMenu* menu_;
    QMenu& qmenu_;
    std::vector<TBound> bound_;
    std::vector<std::int64_t> shape_;
};

class TQtPopupMenuBackend : public IPopupMenuBackend {
public:
    explicit TQtPopupMenuBackend(TPopupMenu& menu) : menu_(menu) {}
    ~TQtPopupMenuBackend() override {
        // The menu may be closing from one of its own signals: delete it later.
        if (qmenu_) {
            qmenu_->hide();
            qmenu_->deleteLater();
        }
    }

    void Popup(int x, int y) override {
        // OnPopup ran already (TPopupMenu::Popup): the QMenu must not fire it again.
        if (!qmenu_)
            qmenu_ = CreateQMenu(menu_, nullptr, false);
        qmenu_->popup(QPoint(x, y));
    }

private:
    TPopupMenu& menu_;
    QPointer<QMenu> qmenu_;
};

} // namespace

QMenu* CreateQMenu(TPopupMenu& menu, QWidget* parent, bool firesOnPopup) {
    auto* qmenu = new QMenu(parent);
    new TMenuMirror(menu, *qmenu, firesOnPopup);
    return qmenu;
}

void InstallQtPopupMenu() {
    SetPopupMenuBackendFactory([](TPopupMenu& menu) -> std::unique_ptr<IPopupMenuBackend> {
        return std::make_unique<TQtPopupMenuBackend>(menu);
    });
}

} // namespace kelvane::qt
