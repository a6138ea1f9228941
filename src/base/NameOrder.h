#pragma once

#include <QCollator>
#include <QString>

#include <array>
#include <memory>

// What the order learns of a text as it compares it, kept until the text changes. Small, as every
// row of the tree holds one.
class CNameKey
{
public:
    CNameKey() = default;
    CNameKey(const CNameKey& other);
    CNameKey& operator=(const CNameKey& other);
    CNameKey(CNameKey&&) noexcept = default;
    CNameKey& operator=(CNameKey&&) noexcept = default;

private:
    friend class CNameOrder;

    enum class Kind : quint8
    {
        Unknown,
        Plain,
        Other,
    };

    std::unique_ptr<QCollatorSortKey> m_pSortKey;
    Kind m_kind = Kind::Unknown;
};

// The order in which names and titles are shown: the user's alphabet, whatever the case, with
// numbers by their value ("Task 2" before "Task 10"). Texts of plain characters (ASCII letters,
// digits, blanks and common marks) are compared through a table of their places in the alphabet,
// as quickly as ASCII; a text with any other character by its collation key, made once.
class CNameOrder
{
public:
    // For the default locale; the "C" locale reads as English (United States), as with dates.
    CNameOrder();

    // Negative, zero or positive as the left text goes before, with or after the right one.
    int Compare(const QString& left, CNameKey& leftKey, const QString& right,
                CNameKey& rightKey) const;
    int Compare(const QString& left, const QString& right) const;

private:
    void MakeTable();
    bool TableAgrees() const;
    bool IsPlain(QStringView text) const;
    bool IsPlain(const QString& text, CNameKey& key) const;
    const QCollatorSortKey& SortKey(const QString& text, CNameKey& key) const;
    int ComparePlain(QStringView left, QStringView right) const;

    QCollator m_collator;
    // Each plain character's place in the alphabet, from 1; 0 for the others. Equal places are
    // equal letters, such as 'a' and 'A'; all digits share one, as a number goes by its value.
    std::array<quint8, 128> m_places{};
};
