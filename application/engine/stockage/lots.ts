// Whole tables read and written in batches, so that a long operation can show how far it got.
import type { IndexableType, Table } from 'dexie';

/** Rows done so far out of all the rows of the operation; called as batches complete. */
export type SurProgression = (faites: number, total: number) => void;

/** Rows per write batch: small enough for a progress bar that moves, large enough to keep the store busy. */
export const LOT_ECRITURE = 500;
/** Rows per read batch. */
export const LOT_LECTURE = 1000;

/** Writes the rows in batches issued together; each finished batch moves the count on. */
export async function ecrireParLots(
  table: Table<unknown, IndexableType>,
  lignes: readonly unknown[],
  surLot: (lignes: number) => void,
): Promise<void> {
  const lots: Promise<void>[] = [];
  for (let debut = 0; debut < lignes.length; debut += LOT_ECRITURE) {
    const lot = lignes.slice(debut, debut + LOT_ECRITURE);
    lots.push(table.bulkPut(lot).then(() => surLot(lot.length)));
  }
  await Promise.all(lots);
}

/**
 * Every row of a table in primary key order, as `toArray` gives them, read batch after batch
 * from the key where the last one stopped. Run it inside a transaction, or rows written between
 * two batches would mix two states of the table.
 */
export async function lireParLots<T>(table: Table<T, IndexableType>, surLot: (lignes: number) => void): Promise<T[]> {
  const chemin = table.schema.primKey.keyPath;
  if (typeof chemin !== 'string') {
    // Keys kept apart from the rows: one read.
    const lignes = await table.toArray();
    surLot(lignes.length);
    return lignes;
  }
  const toutes: T[] = [];
  let lot = await table.limit(LOT_LECTURE).toArray();
  for (;;) {
    for (const ligne of lot) toutes.push(ligne);
    surLot(lot.length);
    if (lot.length < LOT_LECTURE) return toutes;
    const derniere = (lot[lot.length - 1] as Record<string, IndexableType>)[chemin];
    lot = await table.where(':id').above(derniere).limit(LOT_LECTURE).toArray();
  }
}
