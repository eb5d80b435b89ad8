// Records for tests: a module's examples as the store writes them, and real records.
import { avecChampsCalcules } from '../champs/valeurs';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { uuidV4 } from '../stockage/uuid';

let horloge = Date.UTC(2026, 10, 1);

function instant(): string {
  horloge += 1000;
  return new Date(horloge).toISOString();
}

export function fiche(module: ModuleDefinition, valeurs: Record<string, unknown>, meta: Partial<Fiche> = {}): Fiche {
  const maintenant = instant();
  return {
    ...avecChampsCalcules(module, valeurs),
    id: uuidV4(),
    op_uuid: uuidV4(),
    cree_le: maintenant,
    modifie_le: maintenant,
    version_enregistrement: 1,
    est_exemple: false,
    est_formation: false,
    ...meta,
  };
}

export function exemples(module: ModuleDefinition): Fiche[] {
  return (module.exemples ?? []).map((valeurs, i) =>
    fiche(module, valeurs, {
      id: `ex-${module.id}-${i + 1}`,
      op_uuid: `op-ex-${module.id}-${i + 1}`,
      est_exemple: true,
    }),
  );
}
