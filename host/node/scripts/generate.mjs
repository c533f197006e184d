// Writes src/generated/ from the JSON Schemas and the VERSION file at the repository root:
// - schemas.ts: each schema as a value and the TypeScript type it describes;
// - validators.ts: Ajv's standalone validation code for the four lines, so that the client
//   compiles no schema at run time (compiling took about 180 ms of the host's start-up, on
//   its main thread) and has no run-time dependency at all;
// - version.ts: the version the client expects of the programs.
// They are made here, at every build, so they cannot drift from the schemas the lines are
// checked against.
//
// Only what these schemas use is understood: object types with closed properties, oneOf of
// such objects, const, enum (also of arrays), references into the schema's own $defs, and
// the plain JSON types. A schema with a title, at any depth, becomes a type of that name,
// so a shape used in several places has one name a host can import. Narrowing that a type
// cannot say (if/then, allOf, patterns, lengths) is left to the validator.
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repositoryRoot = join(here, "..", "..", "..");
const schemaDir = join(repositoryRoot, "schemas");
const outDir = join(here, "..", "src", "generated");

const files = readdirSync(schemaDir)
    .filter((name) => name.endsWith(".schema.json"))
    .sort();
if (files.length === 0) throw new Error(`no schemas in ${schemaDir}`);

const declarations = [];
const exportsByFile = [];

function docComment(text, indent = "") {
    if (!text) return "";
    return `${indent}/** ${text.replaceAll("*/", "*\\/")} */\n`;
}

function literal(value) {
    if (Array.isArray(value)) return `[${value.map(literal).join(", ")}]`;
    if (value === null || typeof value === "object") throw new Error(`unsupported literal ${JSON.stringify(value)}`);
    return JSON.stringify(value);
}

// Titles already declared, with the schema each names: one title for two shapes would make
// two declarations of one type.
const declared = new Map();
// The schema file being read, whose $defs its references point into.
let root;

function resolve(schema, where) {
    if (!("$ref" in schema)) return schema;
    const match = /^#\/\$defs\/([^/]+)$/.exec(schema.$ref);
    const target = match ? root.$defs?.[match[1]] : undefined;
    if (!target) throw new Error(`${where}: unsupported reference ${schema.$ref}`);
    return target;
}

function typeOf(schema, where) {
    const target = resolve(schema, where);
    if (target.title) return declare(target.title, target, where);
    return bodyOf(target, where);
}

function bodyOf(schema, where) {
    // An array's type is its items'; an enum of whole arrays (an order rule) is left to the
    // validator, since a union of tuples makes even `includes` refuse to compile.
    if (schema.type === "array") return `readonly ${wrap(typeOf(schema.items ?? {}, `${where}/items`))}[]`;
    if (schema.oneOf) {
        return schema.oneOf
            .map((branch, i) => {
                if (!branch.title) throw new Error(`${where}/oneOf/${i}: a branch needs a title to name its type`);
                return typeOf(branch, `${where}/oneOf/${i}`);
            })
            .join(" | ");
    }
    if ("const" in schema) return literal(schema.const);
    if (schema.enum) return schema.enum.map(literal).join(" | ");
    switch (schema.type) {
        case "string":
            return "string";
        case "boolean":
            return "boolean";
        case "number":
        case "integer":
            return "number";
        case "object":
            return objectBody(schema, where);
        default:
            throw new Error(`${where}: unsupported schema ${JSON.stringify(schema)}`);
    }
}

function wrap(type) {
    return type.includes("|") ? `(${type})` : type;
}

function objectBody(schema, where) {
    if (schema.additionalProperties !== false) throw new Error(`${where}: objects must be closed`);
    const required = new Set(schema.required ?? []);
    const lines = Object.entries(schema.properties ?? {}).map(([key, property]) => {
        const optional = required.has(key) ? "" : "?";
        // Every field a host reads is described where its editor shows it.
        const description = property.description ?? resolve(property, where).description;
        if (!description) throw new Error(`${where}/properties/${key}: a property needs a description`);
        return `${docComment(description, "    ")}    ${key}${optional}: ${typeOf(property, `${where}/properties/${key}`)};`;
    });
    for (const key of required) {
        if (!(key in (schema.properties ?? {}))) throw new Error(`${where}: required key ${key} has no property`);
    }
    return `{\n${lines.join("\n")}\n}`;
}

function declare(name, schema, where) {
    const earlier = declared.get(name);
    if (earlier === schema) return name;
    if (earlier !== undefined) throw new Error(`${where}: the title ${name} already names another schema`);
    declared.set(name, schema);
    declarations.push(`${docComment(schema.description)}export type ${name} = ${bodyOf(schema, where)};\n`);
    return name;
}

for (const file of files) {
    const schema = JSON.parse(readFileSync(join(schemaDir, file), "utf8"));
    const name = schema.title;
    if (!name) throw new Error(`${file}: the schema needs a title to name its type`);
    root = schema;
    declare(name, schema, file);
    const valueName = name[0].toLowerCase() + name.slice(1) + "Schema";
    declarations.push(`/** The schema of ${file}, as a value. */\nexport const ${valueName} = ${JSON.stringify(schema, null, 4)} as const;\n`);
    exportsByFile.push(`    ${JSON.stringify(file)}: ${valueName},`);
}

const header = "// Generated by scripts/generate.mjs from the repository's schemas/ and VERSION; do not edit.\n";
mkdirSync(outDir, { recursive: true });
writeFileSync(
    join(outDir, "schemas.ts"),
    `${header}
${declarations.join("\n")}
/** Every schema by its file name. */
export const schemasByFile = {
${exportsByFile.join("\n")}
} as const;
`,
);

// The validators. Ajv is a build-time tool here: its standalone code needs two of its run-time
// helpers, which are small and replaced by the ones below, so the package ships without it.
const lineSchemas = {
    report: "callsense-report.schema.json",
    focusPoint: "callsense-focus-point.schema.json",
    roomcode: "roomcode-result.schema.json",
    noticeplay: "noticeplay-response.schema.json",
};
const require = createRequire(import.meta.url);
const { Ajv2020 } = require("ajv/dist/2020.js");
const standaloneCode = require("ajv/dist/standalone/index.js").default;
// Patterns use Unicode property escapes (\p{Nd}), so regular expressions take the u flag.
const ajv = new Ajv2020({
    allErrors: true,
    strict: true,
    unicodeRegExp: true,
    code: { source: true, esm: true, optimize: true },
});
for (const file of Object.values(lineSchemas)) {
    ajv.addSchema({ ...JSON.parse(readFileSync(join(schemaDir, file), "utf8")), $id: file });
}
const runtimeHelpers = {
    "ajv/dist/runtime/equal": `function equalJson(a, b) {
    if (a === b) return true;
    if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
    if (Array.isArray(a) !== Array.isArray(b)) return false;
    const keys = Object.keys(a);
    if (keys.length !== Object.keys(b).length) return false;
    return keys.every((key) => Object.prototype.hasOwnProperty.call(b, key) && equalJson(a[key], b[key]));
}`,
    // String lengths in JSON Schema count code points, not UTF-16 units.
    "ajv/dist/runtime/ucs2length": `function codePointLength(text) {
    let length = 0;
    for (const _ of text) length += 1;
    return length;
}`,
};
let code = standaloneCode(ajv, lineSchemas);
const helpers = [];
code = code.replace(/require\("([^"]+)"\)\.default/g, (_, module) => {
    const helper = runtimeHelpers[module];
    if (helper === undefined) throw new Error(`the validators need ${module}, which has no replacement here`);
    if (!helpers.includes(helper)) helpers.push(helper);
    return /^function (\w+)/.exec(helper)[1];
});
if (/\brequire\(|\bimport\s/.test(code)) throw new Error("the validators still load a module");
code = code.replace(/^"use strict";/, "");
// Typed exports keep Ajv's internal signatures out of the published declarations.
let exported = 0;
code = code.replace(/export const (\w+) = (validate\d+);/g, (_, name, validator) => {
    exported += 1;
    return `export const ${name}: GeneratedValidator = ${validator};`;
});
if (exported !== Object.keys(lineSchemas).length) throw new Error("the validators' exports were not found");
writeFileSync(
    join(outDir, "validators.ts"),
    `${header}// @ts-nocheck: Ajv's generated code is plain JavaScript; validate.ts gives it its types.
/** A generated validator: true when the value matches; \`errors\` says why it did not. */
export type GeneratedValidator = ((value: unknown) => boolean) & {
    errors?: readonly { instancePath: string; message?: string }[] | null;
};
${helpers.join("\n")}
${code}
`,
);

// One version for the programs and the client: npm reads it from package.json, the programs'
// build from VERSION, and the two must say the same.
const version = readFileSync(join(repositoryRoot, "VERSION"), "utf8").trim();
const manifest = JSON.parse(readFileSync(join(here, "..", "package.json"), "utf8"));
if (manifest.version !== version) {
    throw new Error(`package.json says version ${manifest.version}, VERSION says ${version}`);
}
writeFileSync(
    join(outDir, "version.ts"),
    `${header}
/** The version of the programs this client reads; they print it for \`--version\`. */
export const version = ${JSON.stringify(version)};
`,
);
