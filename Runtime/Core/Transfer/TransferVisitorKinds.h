#pragma once

// The six transfer visitors, one per transfer slot of Object, in slot order. Their definitions
// belong to the transfer framework; the core and the object model only need their names.
class StreamWriteTransfer;
class StreamReadTransfer;
class ReferenceRemapTransfer;
class TypeTreeBuilder;
class SwappedStreamReadTransfer;
class TypeTreeCheckedReader;
