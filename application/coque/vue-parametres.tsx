// The settings view with the encrypted backup buttons of the safety subsystem: a restore hands
// its settings to the running application and recounts the dashboard.
import { useMemo } from 'react';
import { creerVuesDocuments } from '../documents/vues';
import { useBase } from '../engine/useBase';
import { EtatStockagePersistant } from '../safety/EtatStockagePersistant';
import { SectionSauvegarde } from '../safety/SectionSauvegarde';
import { hoteSauvegardesPresent } from '../host/sauvegardes-auto';

export const VUES_PARAMETRES = creerVuesDocuments(function Sauvegardes(c) {
  const base = useBase();
  const hote = useMemo(hoteSauvegardesPresent, []);
  if (base === undefined) return null;
  return (
    <>
      <SectionSauvegarde
        hote={hote}
        base={base}
        parametres={c.parametres.actuels}
        utilisateur={c.utilisateur}
        surMessage={c.surMessage}
        surRestauration={(r) => {
          if (r.parametres) c.parametres.remplacer(r.parametres);
          c.surDonneesChangees();
        }}
      />
      <EtatStockagePersistant />
    </>
  );
});
