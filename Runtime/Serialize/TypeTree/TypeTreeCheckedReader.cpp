/*
 * Walks a stored type tree next to the bytes it describes to work out where a requested field
 * begins. BeginField looks for the name among the innermost open field's stored children, passing
 * over those in between with SkipNode, and pushes a record onto m_Fields; EndField pops it, so
 * opens and closes must nest. Arrays add a record to m_Arrays, which turns repeated lookups of the
 * element child into successive elements. Without a tree from SetStoredLayout, or once the stream
 * has failed, every lookup answers absent.
 */
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

#include <climits>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/Transfer/TransferAlignment.h"

namespace
{
constexpr size_t kInitialStackCapacity = 64;

bool SameText(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}
}

TypeTreeCheckedReader::TypeTreeCheckedReader(MemoryBlockReader& stream, TransferOptions options, MemoryLabel label)
    : m_Stream(stream)
    , m_Options(options)
    , m_Label(label)
    , m_Tree(nullptr)
    , m_DataStart(0)
    , m_OwnRenamedFields(nullptr)
    , m_Fields(kMemSerialization)
    , m_Arrays(kMemSerialization)
    , m_TypelessDataStart(0)
    , m_FieldRead(false)
{
    m_Fields.reserve(kInitialStackCapacity);
    m_Arrays.reserve(kInitialStackCapacity);
}

void TypeTreeCheckedReader::SetStoredLayout(const TypeTree& tree, size_t dataStart)
{
    // Only the address is kept, so the tree must outlive the reading; open records hold node
    // indexes into it.
    m_Tree = &tree;
    m_DataStart = dataStart;
}

void TypeTreeCheckedReader::PushField(size_t node, size_t start, const char* expectedType)
{
    // A leaf gives an invalid scan cursor, so lookups below it find nothing. The declared version
    // starts at 1, which stands for a class that never calls SetVersion.
    TypeTreeCursor cursor(m_Tree, node);
    m_Fields.push_back(FieldRecord{node, expectedType, start, 1, cursor.FirstChild(), start});
}

int TypeTreeCheckedReader::BeginField(const char* name, const char* typeName, ScalarConverter* converter, bool acceptAnyType)
{
    m_FieldRead = false;
    if (converter != nullptr)
        *converter = nullptr;
    if (m_Tree == nullptr || m_Stream.HasFailed())
        return kFieldAbsent;
    if (m_Fields.empty())
    {
        if (!SameText(name, m_Tree->GetNameText(0)))
            AssertString("name != m_OldBaseType.Name ()");
        PushField(0, m_DataStart, typeName);
        return kFieldPresent;
    }

    TypeTreeCursor found;
    size_t position = 0;
    if (!FindChild(m_Fields.back(), name, found, position))
        return kFieldAbsent;
    FieldRecord& parent = m_Fields.back();
    parent.scanChild = found;
    // Keeps the start of the child itself, before any element offset is added below, since the
    // next element lookup passes it on as the first element's start.
    parent.scanPosition = position;
    // The first child is the array's count, so only a later child is moved to the current element.
    // Comparing nodes keeps fields inside an element struct out of this, as their parent is the
    // element.
    if (!m_Arrays.empty() && m_Arrays.back().node == parent.node && found != TypeTreeCursor(m_Tree, parent.node).FirstChild())
        position = ElementStart(found, position);
    // Pushing may move the records, so parent must not be used after this.
    PushField(found.GetIndex(), position, typeName);

    const TypeTreeEntry& node = found.GetNode();
    if (acceptAnyType || SameText(found.GetType(), typeName))
    {
        if (node.m_ByteSize == -1 || IsAlignedOrVariable(node))
            return kFieldPresent;
        return kFieldPresentAsBlock;
    }
    if (converter != nullptr)
        *converter = GetScalarConverterRegistry().Find(found.GetType(), typeName);
    return kFieldOtherType;
}

bool TypeTreeCheckedReader::IsAlignedOrVariable(const TypeTreeEntry& node) const
{
    return node.m_ByteSize == -1 || (node.m_MetaFlag & (kTransferAlignAfter | kTransferAnyChildAligns)) != 0;
}

// From the child found last onward by exact name; then once more from the first child, accepting
// former names too.
bool TypeTreeCheckedReader::FindChild(FieldRecord& parent, const char* name, TypeTreeCursor& found, size_t& position)
{
    // Starting at the child found last, not after it, lets the same name be found again, as array
    // elements need. With 4-byte children a, b and c starting at 100, asking for c after a skips
    // to 104, then 108.
    size_t at = parent.scanPosition;
    for (TypeTreeCursor child = parent.scanChild; child && !m_Stream.HasFailed(); child = child.NextSibling())
    {
        if (SameText(child.GetName(), name))
        {
            found = child;
            position = at;
            return true;
        }
        at = SkipNode(child, at);
    }
    // Reached when fields are asked for out of stored order, were renamed or are absent. A former
    // name therefore cannot win over an exact match from the last found child onward.
    at = parent.start;
    for (TypeTreeCursor child = TypeTreeCursor(m_Tree, parent.node).FirstChild(); child && !m_Stream.HasFailed();
         child = child.NextSibling())
    {
        if (SameText(child.GetName(), name) || IsFormerName(parent.expectedType, name, child.GetName()))
        {
            found = child;
            position = at;
            return true;
        }
        at = SkipNode(child, at);
    }
    return false;
}

bool TypeTreeCheckedReader::IsFormerName(const char* typeName, const char* currentName, const char* storedName) const
{
    if (typeName == nullptr)
        return false;
    if (m_OwnRenamedFields != nullptr && m_OwnRenamedFields->IsFormerName(typeName, currentName, storedName))
        return true;
    return GetRenamedFieldRegistry().IsFormerName(typeName, currentName, storedName);
}

// Element i of the innermost array: by multiplication for fixed, alignment-free elements, else by
// skipping from the element reached last (or from the first).
size_t TypeTreeCheckedReader::ElementStart(const TypeTreeCursor& element, size_t firstStart)
{
    ArrayRecord& array = m_Arrays.back();
    int32_t index = array.elementIndex++;
    const TypeTreeEntry& node = element.GetNode();
    if (!IsAlignedOrVariable(node))
        return firstStart + static_cast<size_t>(index) * static_cast<size_t>(node.m_ByteSize);
    size_t position = firstStart;
    int32_t reached = 0;
    // cachedIndex starts at INT_MAX, so the first call begins at firstStart. Reading in order then
    // costs one skip per element: going from element 4 to 5 skips just element 4.
    if (array.cachedIndex <= index)
    {
        position = array.cachedPosition;
        reached = array.cachedIndex;
    }
    for (; reached < index && !m_Stream.HasFailed(); ++reached)
        position = SkipNode(element, position);
    array.cachedIndex = index;
    array.cachedPosition = position;
    return position;
}

size_t TypeTreeCheckedReader::SkipNode(const TypeTreeCursor& cursor, size_t position)
{
    const TypeTreeEntry& node = cursor.GetNode();
    // A fixed size covers the whole subtree, unless a child aligns and the padding must be worked
    // out from the actual positions.
    if (node.m_ByteSize != -1 && (node.m_MetaFlag & kTransferAnyChildAligns) == 0)
        position += static_cast<size_t>(static_cast<uint32_t>(node.m_ByteSize));
    else if (node.IsArray())
        position = SkipArray(cursor, position);
    else
        for (TypeTreeCursor child = cursor.FirstChild(); child && !m_Stream.HasFailed(); child = child.NextSibling())
            position = SkipNode(child, position);
    if ((node.m_MetaFlag & kTransferAlignAfter) != 0)
        position = AlignTransferPosition(position);
    if (position > m_Stream.GetRangeEnd())
        m_Stream.ReportCorruption();
    return position;
}

size_t TypeTreeCheckedReader::SkipArray(const TypeTreeCursor& cursor, size_t position)
{
    int32_t count = ReadInt32At(position);
    position += sizeof(int32_t);
    TypeTreeCursor sizeNode = cursor.FirstChild();
    TypeTreeCursor element = sizeNode ? sizeNode.NextSibling() : TypeTreeCursor();
    if (!element)
    {
        m_Stream.ReportCorruption();
        return position;
    }
    const TypeTreeEntry& node = element.GetNode();
    // Checked before the loop and the product below, so count is neither negative nor larger than
    // the bytes left. Three 8-byte elements with their count at 100 end at 104 + 24 = 128.
    if (!AcceptCount(count, position, IsAlignedOrVariable(node) ? 0 : node.m_ByteSize))
        return position;
    if (IsAlignedOrVariable(node))
    {
        for (int32_t i = 0; i < count && !m_Stream.HasFailed(); ++i)
            position = SkipNode(element, position);
        return position;
    }
    return position + static_cast<size_t>(count) * static_cast<size_t>(node.m_ByteSize);
}

int32_t TypeTreeCheckedReader::ReadInt32At(size_t position)
{
    int32_t value = 0;
    m_Stream.ReadAt(&value, sizeof(value), position);
    return HasOption(kTransferSwapEndianess) ? SwapEndianBytes(value) : value;
}

// A count fits when its elements (of elementSize bytes, or at least one byte each when their size
// varies) lie between position and the end of the data.
bool TypeTreeCheckedReader::AcceptCount(int32_t count, size_t position, int32_t elementSize)
{
    size_t end = m_Stream.GetRangeEnd();
    size_t left = position <= end ? end - position : 0;
    // Dividing the room avoids a product that could overflow. With 12 bytes left and 4-byte
    // elements, 3 passes and 4 fails; a count of 0 passes even with no room.
    size_t perElement = elementSize > 0 ? static_cast<size_t>(elementSize) : 1;
    if (count >= 0 && static_cast<size_t>(count) <= left / perElement)
        return true;
    m_Stream.ReportCorruption();
    return false;
}

void TypeTreeCheckedReader::EndField()
{
    m_Fields.pop_back();
    m_FieldRead = true;
}

bool TypeTreeCheckedReader::BeginArray(const char* name, const char* typeName, int32_t& count)
{
    if (BeginField(name, typeName, nullptr, false) == kFieldAbsent)
        return false;
    ScalarConverter converter = nullptr;
    int found = BeginField("size", "int", &converter, false);
    if (found > 0)
        count = ReadCurrentFieldValue<int32_t>();
    else if (found < 0 && converter != nullptr)
        converter(&count, *this);
    else
        count = 0;
    if (found != kFieldAbsent)
        EndField();
    // Pushed after the count was read, so the size lookup is not taken for an element. INT_MAX
    // marks the position cache as empty.
    m_Arrays.push_back(ArrayRecord{m_Fields.back().node, 0, INT_MAX, 0});
    return true;
}

bool TypeTreeCheckedReader::BeginElementArray(const char* name, const char* typeName, int32_t& count)
{
    if (!BeginArray(name, typeName, count))
        return false;
    // The array stays open even when its count is refused, so EndArray is still due.
    if (!AcceptCount(count, m_Fields.back().start + sizeof(int32_t), 0))
        count = 0;
    return true;
}

void TypeTreeCheckedReader::EndArray()
{
    m_Arrays.pop_back();
    EndField();
}

void TypeTreeCheckedReader::OpenFirstElement(ElementProbe& probe, const char* elementType, bool acceptAnyType)
{
    ScalarConverter converter = nullptr;
    probe.lookup = BeginField("data", elementType, &converter, acceptAnyType);
    if (probe.lookup != kFieldAbsent)
    {
        const FieldRecord& element = m_Fields.back();
        const TypeTreeEntry& node = m_Tree->GetNode(element.node);
        probe.firstStart = element.start;
        probe.byteSize = node.m_ByteSize;
        if (!AcceptCount(probe.count, probe.firstStart, IsAlignedOrVariable(node) ? 0 : node.m_ByteSize))
            probe.count = 0;
        // A block element stays open so that MoveElementRecord can reuse its record; other
        // elements are looked up anew one by one.
        if (probe.lookup != kFieldPresentAsBlock)
            EndField();
    }
    else if (!AcceptCount(probe.count, m_Fields.back().start, 0))
        probe.count = 0;
    // The probing lookup advanced the index to 1; resetting it lets the reading begin with element
    // 0.
    m_Arrays.back().elementIndex = 0;
}

void TypeTreeCheckedReader::EndElements(const ElementProbe& probe)
{
    if (probe.lookup == kFieldPresentAsBlock)
        EndField();
    EndArray();
}

void TypeTreeCheckedReader::MoveElementRecord(const ElementProbe& probe, int32_t index)
{
    FieldRecord& element = m_Fields.back();
    // Element 2 of 8-byte elements starting at 104 lies at 120. The scan state must move too, or
    // lookups inside the element would compute positions from the previous one.
    element.start = probe.firstStart + static_cast<size_t>(index) * static_cast<size_t>(probe.byteSize);
    element.scanChild = TypeTreeCursor(m_Tree, element.node).FirstChild();
    element.scanPosition = element.start;
    m_Arrays.back().elementIndex = index + 1;
}

void TypeTreeCheckedReader::TransferTypelessSize(int32_t& count, const char* name, TransferMetaFlags /*metaFlags*/)
{
    count = 0;
    int32_t stored = 0;
    if (!BeginArray(name, "TypelessData", stored))
        return;
    // Taken while the array field is still open, because EndArray removes its record.
    // TransferTypelessBytes reads from here, so it must run before another typeless size is read.
    m_TypelessDataStart = m_Fields.back().start + sizeof(int32_t);
    if (AcceptCount(stored, m_TypelessDataStart, 1))
        count = stored;
    EndArray();
}

// The bytes lie directly behind the count.
void TypeTreeCheckedReader::TransferTypelessBytes(int32_t count, void* destination)
{
    if (count > 0 && destination != nullptr)
        m_Stream.ReadAt(destination, static_cast<size_t>(count), m_TypelessDataStart);
}
