/** The version of the programs this client reads; they print it for `--version`. */
export declare const version = "0.2.0";
