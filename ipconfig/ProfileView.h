#pragma once

#include "ipconfig/ConnectionNames.h"

#include <string>
#include <vector>

namespace tarnelo {

// The five address fields of the first tab (ipconfig/ProfileFields.h pairs each with its value, key and label).
enum class AddressField { IPAddress, SubnetMask, Gateway, PrimaryDNS, SecondaryDNS };

// What the first tab's commands see of the window: the controls are the state, nothing else is kept.
class IProfileView {
public:
    // cbProfile. Setting the items leaves the list without selection; selecting from here raises no select event.
    virtual void SetProfileItems(const std::vector<std::string>& names) = 0;
    virtual int ProfileCount() const = 0;
    virtual std::string ProfileItem(int index) const = 0;
    virtual int ProfileIndex() const = 0; // -1: no selection
    virtual void SetProfileIndex(int index) = 0;
    // The list's own exact-string search: whole strings, case-blind. -1 when absent.
    virtual int FindProfile(const std::string& name) const = 0;

    // chkAuto. Setting the state from here raises no click event; the commands run it themselves.
    virtual bool AutoChecked() const = 0;
    virtual void SetAutoChecked(bool checked) = 0;

    virtual std::string FieldText(AddressField field) const = 0;
    virtual void SetFieldText(AddressField field, const std::string& text) = 0;

    // cbDevice.
    virtual void SetConnectionItems(const std::vector<std::string>& names) = 0;
    // The connections with their keys; a view that keeps only the names lists those.
    virtual void SetConnections(const std::vector<Connection>& connections) {
        std::vector<std::string> names;
        for (const Connection& connection : connections) {
            names.push_back(connection.name);
        }
        SetConnectionItems(names);
    }
    virtual int ConnectionCount() const = 0;
    virtual void SetConnectionIndex(int index) = 0;
    // The selected connection's name, or empty text when none is selected.
    virtual std::string ConnectionText() const = 0;

protected:
    // Implementations are used through it, never owned or deleted through it: no virtual destructor.
    ~IProfileView() = default;
};

} // namespace tarnelo
