// The module's records and its referenced tables, loaded on entry and again whenever the
// snapshot's tables change (secondary device) or the store says another device's change was
// written into them (principal). The open record follows its new copy.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { ecouterChangements } from '../stockage';
import { chargerFiches, tablesReferencees, type FichesChargees } from './chargement';

export type Tables = Readonly<Record<string, readonly Fiche[]>>;

export function useChargementModule(module: ModuleDefinition, modeFormation: boolean, externes: Tables | null) {
  const [fiches, setFiches] = useState<readonly Fiche[]>([]);
  const [references, setReferences] = useState<Tables>({});
  // Only the first load replaces the list by its loading text: later reloads keep the list in place.
  const [chargement, setChargement] = useState(true);
  const [ficheOuverte, setFicheOuverte] = useState<Fiche | null>(null);
  const numeroChargement = useRef(0);

  const recharger = useCallback(async (): Promise<FichesChargees> => {
    const numero = ++numeroChargement.current;
    const charge = await chargerFiches(module, modeFormation, externes);
    // A later load that started meanwhile wins.
    if (numero === numeroChargement.current) {
      setFiches(charge.fiches);
      setReferences(charge.references);
      setFicheOuverte((ouverte) => (ouverte ? (charge.fiches.find((f) => f.id === ouverte.id) ?? ouverte) : ouverte));
      setChargement(false);
    }
    return charge;
  }, [module, modeFormation, externes]);

  useEffect(() => {
    void recharger();
  }, [recharger]);

  useEffect(() => {
    if (externes !== null) return undefined;
    const lues = new Set([module.table, ...tablesReferencees(module)]);
    // Read again in place: the list keeps its search, filter, sort and scroll position.
    return ecouterChangements((changements) => {
      if (changements.some((c) => lues.has(c.table))) void recharger();
    });
  }, [module, externes, recharger]);

  return { fiches, references, chargement, ficheOuverte, setFicheOuverte, recharger };
}
