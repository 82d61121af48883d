// The YAML reader on any bytes: it parses or says why not, and what it parsed can be walked to the end.

#include <cstdint>
#include <string>

#include "platform/yaml_document.h"

namespace {

std::size_t walk(const kq::YamlNode& node) {
    std::size_t seen = node.text().size() + static_cast<std::size_t>(node.line() > 0);
    if (node.isList()) {
        for (const kq::YamlNode item : node) seen += walk(item);
    } else if (node.isMap()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            seen += walk(node.key(i));
            seen += walk(node.value(i));
        }
        seen += node["type"].defined();
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kq::YamlParse parse = kq::parseYaml(std::string(reinterpret_cast<const char*>(data), size));
    if (parse.document) {
        volatile std::size_t seen = walk(parse.document->root());
        (void)seen;
    } else if (parse.error.empty()) {
        __builtin_trap();  // a refused text always says why
    }
    return 0;
}
