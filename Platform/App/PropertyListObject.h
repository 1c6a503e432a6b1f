#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One value of a property list: the Foundation classes a notification's payload and user info
// hold (NSDictionary, NSArray, NSString, NSData, NSDate, NSNumber). kOther stands for an object
// of any other class, which the conversions to script values refuse.
struct PropertyListObject
{
    enum Kind : uint8_t
    {
        kDictionary,
        kArray,
        kString,
        kData,
        kDate,
        kNumber,
        kOther,
    };

    Kind kind = kOther;
    std::string text;                       // kString
    std::vector<uint8_t> bytes;             // kData
    double real = 0.0;                      // kDate: seconds since 2001-01-01 UTC; kNumber types 'f' and 'd'
    int64_t integer = 0;                    // kNumber types 'c', 'i' and 'q'
    char numberType = 0;                    // kNumber: the value's type code
    std::vector<PropertyListObject> keys;   // kDictionary, pairwise with values
    std::vector<PropertyListObject> values; // kDictionary and kArray

    static PropertyListObject String(std::string text);
    static PropertyListObject Data(std::vector<uint8_t> bytes);
    static PropertyListObject Date(double secondsSinceReferenceDate);
    static PropertyListObject Bool(bool value);
    static PropertyListObject Int32(int32_t value);
    static PropertyListObject Int64(int64_t value);
    static PropertyListObject Float(float value);
    static PropertyListObject Double(double value);
    static PropertyListObject Dictionary();
    static PropertyListObject Array();

    // The value under a string key of a dictionary; null when absent.
    const PropertyListObject* Find(const std::string& key) const;
    // Replaces the value under an equal key, or appends the pair.
    void Set(PropertyListObject key, PropertyListObject value);
    bool operator==(const PropertyListObject& other) const;

    // NSNumber's and NSString's readings: numbers convert, texts read their leading number.
    bool BoolValue() const;
    int32_t IntValue() const;
};
