/*
 * Shows a folder as a tree: the chain of folders from the root down to it, then its direct
 * subfolders. setPath stores the cleaned path, rebuilds the rows through fill and then emits
 * changed. Each row carries its path and depth as item data; a double-click reads the path and
 * calls setPath, and the delegate turns the depth into an indent of 8 pixels a level.
 */
#include "platform/dir_list_box.h"

#include "platform/file_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;

// Indents each entry by its depth in the tree.
class TreeIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(indented.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) { return index.data(DepthRole).toInt() * 8; }
};

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TreeIndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // Copied out before the call, since setPath clears the list and the index then no longer
        // refers to an item.
        const QString folder = index.data(PathRole).toString();
        if (!folder.isEmpty())
            setPath(folder);
    });
}

void DirListBox::setPath(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Choosing the folder already shown neither rebuilds the list nor emits changed.
    if (cleaned == m_path)
        return;
    m_path = cleaned;
    fill();
    emit changed();
}

QString DirListBox::entryPath(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(PathRole).toString() : QString();
}

void DirListBox::fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QString& caption, const QString& folder, int depth, const QIcon& icon) {
        auto* entry = new QListWidgetItem(icon, caption, this);
        entry->setData(PathRole, folder);
        entry->setData(DepthRole, depth);
    };

    // The chain of folders from the root down to the current one.
    QStringList chain;
    for (QDir d(m_path);; ) {
        chain.prepend(d.absolutePath());
        // cdUp also fails when the parent cannot be entered; the chain then starts at the last
        // folder reached.
        if (d.isRoot() || !d.cdUp())
            break;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& folder = chain[depth];
        // The root has no file name, so its path is shown instead.
        const QString name = QFileInfo(folder).fileName();
        add(name.isEmpty() ? QDir::toNativeSeparators(folder) : name, folder, depth, open);
    }
    // The current folder is the last of the chain: for "/usr/lib" the rows are "/", "usr" and
    // "lib", so this is 2, and the subfolders follow at depth 3.
    m_currentRow = count() - 1;

    // An unreadable folder simply lists no subfolders.
    QStringList subfolders = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    subfolders.erase(std::remove_if(subfolders.begin(), subfolders.end(), [](const QString& n) { return n.startsWith(u'.'); }),
                     subfolders.end());
    std::sort(subfolders.begin(), subfolders.end(), file_list::nameLess);
    const QDir current(m_path);
    for (const QString& name : subfolders)
        add(name, current.absoluteFilePath(name), int(chain.size()), closed);

    setCurrentRow(m_currentRow);
}
