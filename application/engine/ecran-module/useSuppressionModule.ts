// Deleting after a confirmation: the dialog's request, then the writer; whatever went is
// taken out of the screen, and the message line tells what went and what did not.
import { useState } from 'react';
import { MESSAGES_SUPPRESSION } from '../messages';
import type { Ecrivain } from './ecrivain';
import { bilanSuppression } from './suppression';

export interface DemandeSuppression {
  ids: string[];
  /** How the confirmation names what goes. */
  nom: string;
}

export function useSuppressionModule(
  table: string,
  peutSupprimer: boolean,
  ecrivain: Ecrivain,
  afficherMessage: (message: string) => void,
  /** Called with the ids that went, when any did. */
  apresSuppression: (supprimes: ReadonlySet<string>) => Promise<unknown>,
) {
  const [demande, setDemande] = useState<DemandeSuppression | null>(null);
  const [enCours, setEnCours] = useState(false);

  const confirmer = async () => {
    if (!demande || enCours) return;
    setEnCours(true);
    try {
      const bilan = bilanSuppression(demande.ids, await ecrivain.supprimer(table, demande.ids));
      setDemande(null);
      afficherMessage(bilan.message);
      if (bilan.supprimes.length > 0) await apresSuppression(new Set(bilan.supprimes));
    } finally {
      setEnCours(false);
    }
  };

  return {
    demande,
    enCours,
    demander(nouvelle: DemandeSuppression) {
      if (!peutSupprimer) return afficherMessage(MESSAGES_SUPPRESSION.roleRefuse);
      setDemande(nouvelle);
    },
    annuler: () => setDemande(null),
    confirmer: () => void confirmer(),
  };
}
