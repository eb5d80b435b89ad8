// Deletions received from another copy of the application.
import { estTableModule, TABLES_MODULES } from '../definitions/modules';
import type { BaseKorvex } from './base';
import { ajouterJournal } from './journal';
import { ecrireTombstones, fusionListesTombstones, lireListeTombstones, lireTombstones } from './tombstones';

/**
 * Deletes the records named by the incoming Tombstones (unknown tables and empty ids skipped),
 * remembers every incoming entry, and returns the number of records deleted.
 */
export async function appliquerTombstones(base: BaseKorvex, entrantes: unknown, utilisateur: string): Promise<number> {
  const liste = lireListeTombstones(entrantes);
  if (liste.length === 0) return 0;
  const tables = [...TABLES_MODULES.map((t) => base.table(t)), base.meta, base.journal];
  return base.transaction('rw', tables, async () => {
    let supprimees = 0;
    for (const t of liste) {
      if (!estTableModule(t.table) || t.id === undefined || t.id === null || String(t.id) === '') continue;
      const table = base.table(t.table);
      if ((await table.get(String(t.id))) !== undefined) {
        await table.delete(String(t.id));
        supprimees += 1;
      }
    }
    await ecrireTombstones(base, fusionListesTombstones(await lireTombstones(base), liste));
    if (supprimees > 0) await ajouterJournal(base, utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${supprimees}`);
    return supprimees;
  });
}
