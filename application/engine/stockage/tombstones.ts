// Deletions remembered for synchronisation: one per (table, id), at most 2 000, in list order.
import type { BaseKorvex } from './base';

export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export const CLE_TOMBSTONES = 'tombstones_sync';
export const MAX_TOMBSTONES = 2000;

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

const presente = (valeur: unknown) => typeof valeur === 'string' || typeof valeur === 'number';

/**
 * A stored or received list read defensively: anything that is not a list is empty, and an entry
 * without a table or an id is no Tombstone, so it is dropped.
 */
export function lireListeTombstones(valeur: unknown): Tombstone[] {
  if (!Array.isArray(valeur)) return [];
  return valeur.filter((t) => estObjet(t) && presente(t.table) && presente(t.id)) as unknown as Tombstone[];
}

const clePaire = (t: Tombstone) => `${String(t.table)}\u0000${String(t.id)}`;

/** The incoming entries replace stored ones of the same pair in place, new ones go last; the last 2 000 stay. */
export function fusionListesTombstones(stockees: readonly Tombstone[], entrantes: readonly Tombstone[]): Tombstone[] {
  const liste: Tombstone[] = [];
  const positions = new Map<string, number>();
  for (const t of [...stockees, ...entrantes]) {
    const cle = clePaire(t);
    const position = positions.get(cle);
    if (position === undefined) {
      positions.set(cle, liste.length);
      liste.push(t);
    } else {
      liste[position] = t;
    }
  }
  return liste.slice(-MAX_TOMBSTONES);
}

/** The stored list (empty when the key is absent or holds no list). */
export async function lireTombstones(base: BaseKorvex): Promise<Tombstone[]> {
  return lireListeTombstones((await base.meta.get(CLE_TOMBSTONES))?.valeur);
}

export async function ecrireTombstones(base: BaseKorvex, liste: readonly Tombstone[]): Promise<void> {
  await base.meta.put({ cle: CLE_TOMBSTONES, valeur: liste });
}

/** Merges an incoming list into the stored one and returns the result. */
export function fusionnerTombstones(base: BaseKorvex, entrantes: unknown): Promise<Tombstone[]> {
  return base.transaction('rw', base.meta, async () => {
    const liste = fusionListesTombstones(await lireTombstones(base), lireListeTombstones(entrantes));
    await ecrireTombstones(base, liste);
    return liste;
  });
}

/** Forgets the deletions of records of one table, writing the list only when it changed. */
export async function oublierTombstones(base: BaseKorvex, table: string, ids: ReadonlySet<string>): Promise<void> {
  const liste = await lireTombstones(base);
  // Ids compare as text, as in merging: a Tombstone received with the number 5 names record "5".
  const restantes = liste.filter((t) => !(String(t.table) === table && ids.has(String(t.id))));
  if (restantes.length !== liste.length) await ecrireTombstones(base, restantes);
}
