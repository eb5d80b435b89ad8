// The module tables last read on this page, each kept until a write touches it: the reports
// open again without reading 10 000 records, and the dashboard's own read serves their first
// opening. A read that a write overtook is not kept.
import Dexie from 'dexie';
import type { Fiche } from '../engine/definitions/types';
import { listerFiches, type BaseKorvex } from '../engine/stockage';
import { tablesTouchees } from '../sharing/principal';

type Lues = Record<string, readonly Fiche[]>;

interface Memoire {
  readonly tables: Map<string, readonly Fiche[]>;
  /** Raised by each write to a table. */
  readonly generations: Map<string, number>;
}

const memoires = new WeakMap<BaseKorvex, Memoire>();

function memoire(base: BaseKorvex): Memoire {
  const existante = memoires.get(base);
  if (existante) return existante;
  const m: Memoire = { tables: new Map(), generations: new Map() };
  // Every write made through the store's library, in this page or another one of the same store.
  Dexie.on('storagemutated', (parties: Readonly<Record<string, unknown>>) => {
    for (const table of tablesTouchees(parties, base.name)) {
      m.generations.set(table, (m.generations.get(table) ?? 0) + 1);
      m.tables.delete(table);
    }
  });
  memoires.set(base, m);
  return m;
}

/** Taken before a read: `retenirTables` keeps only the tables no write touched since. */
export type JetonLecture = ReadonlyMap<string, number>;

export function jetonLecture(base: BaseKorvex, tables: readonly string[]): JetonLecture {
  const m = memoire(base);
  return new Map(tables.map((t) => [t, m.generations.get(t) ?? 0]));
}

export function retenirTables(base: BaseKorvex, jeton: JetonLecture, lues: Lues): void {
  const m = memoire(base);
  for (const [table, fiches] of Object.entries(lues)) {
    if (jeton.has(table) && jeton.get(table) === (m.generations.get(table) ?? 0)) m.tables.set(table, fiches);
  }
}

/** Reads the tables in one transaction (the reads run side by side) and keeps what no write overtook. */
export async function lireEtRetenir(base: BaseKorvex, tables: readonly string[]): Promise<Lues> {
  const jeton = jetonLecture(base, tables);
  const lues = await base.transaction('r', tables, () => Promise.all(tables.map((t) => listerFiches(base, t))));
  const nouvelles = Object.fromEntries(tables.map((t, i) => [t, lues[i]]));
  retenirTables(base, jeton, nouvelles);
  return nouvelles;
}

/** The tables, from memory where no write touched them, else read in one transaction. */
export async function lireTablesMemorisees(base: BaseKorvex, tables: readonly string[]): Promise<Lues> {
  const m = memoire(base);
  const resultat: Lues = {};
  const manquantes = tables.filter((t) => {
    const gardee = m.tables.get(t);
    if (gardee) resultat[t] = gardee;
    return gardee === undefined;
  });
  if (manquantes.length === 0) return resultat;
  return { ...resultat, ...(await lireEtRetenir(base, manquantes)) };
}
