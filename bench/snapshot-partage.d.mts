// Types of the benchmarks' generated Sharing snapshot, for the TypeScript benchmarks.
export function snapshotPartage(options?: { parTable?: number; graine?: number }): {
  tables: Record<string, Record<string, unknown>[]>;
  [cle: string]: unknown;
};
