// Running the record actions of the detail view, the row sheet and the selection bar: one at a
// time, the row sheet closed first, the action's sentence in the message line.
import { useState } from 'react';
import type { Fiche } from '../definitions/types';
import type { ActionFiche, ContexteAction, LieuAction, OutilsAction } from './actions-fiche';

export function useActionsModule(
  actions: readonly ActionFiche[],
  contexte: ContexteAction,
  moyens: OutilsAction,
  afficherMessage: (message: string) => void,
) {
  const [actionsLigne, setActionsLigne] = useState<Fiche | null>(null);
  const [actionEnCours, setActionEnCours] = useState<string | null>(null);
  // Whatever opens from a row sheet closes it first.
  const outils: OutilsAction = {
    ...moyens,
    ouvrirFiche: (fiche) => (setActionsLigne(null), moyens.ouvrirFiche(fiche)),
    ouvrirModification: (fiche) => (setActionsLigne(null), moyens.ouvrirModification(fiche)),
    demanderSuppression: (ids, nom) => (setActionsLigne(null), moyens.demanderSuppression(ids, nom)),
  };

  const executer = async (action: ActionFiche, lieu: LieuAction, cibles: readonly Fiche[]) => {
    if (actionEnCours !== null || !action.executer) return;
    if (lieu === 'feuille') setActionsLigne(null);
    setActionEnCours(action.id);
    try {
      const resultat = await action.executer(cibles, outils, { ...contexte, lieu });
      if (resultat.message !== undefined) afficherMessage(resultat.message);
    } finally {
      setActionEnCours(null);
    }
  };

  return {
    outils,
    /** The record whose row sheet is open. */
    actionsLigne,
    setActionsLigne,
    proprietes: {
      actions,
      contexte,
      enCours: actionEnCours,
      surExecuter: (action: ActionFiche, lieu: LieuAction, cibles: readonly Fiche[]) =>
        void executer(action, lieu, cibles),
    },
  };
}
