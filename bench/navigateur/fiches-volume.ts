// Many records per module, built from the module's own examples, as the store keeps them.
import { avecChampsCalcules } from '../../application/engine/champs/valeurs';
import { MODULES } from '../../application/engine/definitions';
import type { Page } from 'playwright-core';

/** The application's IndexedDB database in the browser. */
export const NOM_BASE = 'korvex_com_korvex_siphonix';

export function fichesVolume(parModule: number): Record<string, Record<string, unknown>[]> {
  const instant = new Date(Date.UTC(2026, 0, 1)).getTime();
  const tables: Record<string, Record<string, unknown>[]> = {};
  for (const module of MODULES) {
    const exemples = module.exemples ?? [];
    tables[module.table] = Array.from({ length: parModule }, (_, i) => {
      const base = exemples[i % exemples.length] ?? {};
      const valeurs: Record<string, unknown> = { ...base };
      // Distinct first column so that searches and sorts work on real differences.
      const premiere = module.colonnes[0];
      valeurs[premiere] = `${String(base[premiere] ?? 'REF')}-${String(i + 1).padStart(5, '0')}`;
      const horodatage = new Date(instant + i * 60_000).toISOString();
      return {
        ...avecChampsCalcules(module, valeurs),
        id: `bench-${module.id}-${i + 1}`,
        op_uuid: `op-bench-${module.id}-${i + 1}`,
        cree_le: horodatage,
        modifie_le: horodatage,
        version_enregistrement: 1,
        est_exemple: false,
        est_formation: false,
      };
    });
  }
  return tables;
}

/** Writes rows straight into the application's IndexedDB tables; returns how many. */
export async function remplir(page: Page, tables: Record<string, Record<string, unknown>[]>): Promise<number> {
  return page.evaluate(
    async ({ nomBase, tables }) => {
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onsuccess = () => ok(ouverture.result);
        ouverture.onerror = () => ko(ouverture.error);
      });
      let total = 0;
      for (const [table, lignes] of Object.entries(tables)) {
        await new Promise<void>((ok, ko) => {
          const transaction = base.transaction(table, 'readwrite');
          const magasin = transaction.objectStore(table);
          for (const ligne of lignes) magasin.put(ligne);
          transaction.oncomplete = () => ok();
          transaction.onerror = () => ko(transaction.error);
        });
        total += lignes.length;
      }
      base.close();
      return total;
    },
    { nomBase: NOM_BASE, tables },
  );
}

export const mediane = (valeurs: number[]) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

/**
 * The reference beside a screen's time: the same tables read with the raw API (one getAll each,
 * one transaction). Answers the time and, per table, how many training records it holds.
 */
export function lectureBrute(page: Page, tables: readonly string[]): Promise<{ duree: number; formation: number[] }> {
  return page.evaluate(
    async ({ nomBase, tables }) => {
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const ouverture = indexedDB.open(nomBase);
        ouverture.onsuccess = () => ok(ouverture.result);
        ouverture.onerror = () => ko(ouverture.error);
      });
      const debut = performance.now();
      const transaction = base.transaction(tables, 'readonly');
      const formation = await Promise.all(
        tables.map(
          (table) =>
            new Promise<number>((ok, ko) => {
              const requete = transaction.objectStore(table).getAll();
              requete.onsuccess = () =>
                ok((requete.result as { est_formation?: unknown }[]).filter((f) => f.est_formation === true).length);
              requete.onerror = () => ko(requete.error);
            }),
        ),
      );
      const duree = performance.now() - debut;
      base.close();
      return { duree, formation };
    },
    { nomBase: NOM_BASE, tables: [...tables] },
  );
}
