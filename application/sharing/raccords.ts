// What changed in one module table between two pushes, as splices the host applies in order:
// [start, removed, [records]], each start counted in the table as the previous ones left it.
// Both lists are in the store's key order, so one walk through them finds every change.

/** One table as pushed: its records' ids and their JSON texts, in the store's order. */
export interface PartieTable {
  readonly ids: readonly unknown[];
  readonly textes: readonly string[];
}

export type Raccord = readonly [debut: number, retires: number, inseres: readonly string[]];

/** The splices from `avant` to `apres`, or null when records changed order (push it whole). */
export function raccordsTable(avant: PartieTable, apres: PartieTable): Raccord[] | null {
  const restent = new Set(apres.ids);
  const etaient = new Set(avant.ids);
  const raccords: Raccord[] = [];
  let courant: { debut: number; retires: number; inseres: string[] } | null = null;
  let position = 0;
  const fermer = () => {
    if (courant === null) return;
    raccords.push([courant.debut, courant.retires, courant.inseres]);
    position = courant.debut + courant.inseres.length;
    courant = null;
  };
  let i = 0;
  let j = 0;
  while (i < avant.ids.length || j < apres.ids.length) {
    if (i < avant.ids.length && j < apres.ids.length && avant.ids[i] === apres.ids[j]) {
      if (avant.textes[i] === apres.textes[j]) {
        fermer();
        position += 1;
      } else {
        courant ??= { debut: position, retires: 0, inseres: [] };
        courant.retires += 1;
        courant.inseres.push(apres.textes[j]);
      }
      i += 1;
      j += 1;
    } else if (i < avant.ids.length && !restent.has(avant.ids[i])) {
      courant ??= { debut: position, retires: 0, inseres: [] };
      courant.retires += 1;
      i += 1;
    } else if (j < apres.ids.length && !etaient.has(apres.ids[j])) {
      courant ??= { debut: position, retires: 0, inseres: [] };
      courant.inseres.push(apres.textes[j]);
      j += 1;
    } else {
      return null;
    }
  }
  fermer();
  return raccords;
}

/** The JSON text of one table's splices; the records go as the texts already written. */
export function texteRaccords(raccords: readonly Raccord[]): string {
  return `[${raccords.map(([debut, retires, inseres]) => `[${debut},${retires},[${inseres.join(',')}]]`).join(',')}]`;
}

/** The table's JSON text, as JSON.stringify writes the list of its records. */
export function texteTable(partie: PartieTable): string {
  return `[${partie.textes.join(',')}]`;
}
