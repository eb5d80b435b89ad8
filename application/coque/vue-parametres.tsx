// The settings view with the encrypted backup buttons of the safety subsystem: a restore hands
// its settings to the running application and recounts the dashboard.
import { creerVuesDocuments } from '../documents/vues';
import { useBase } from '../engine/useBase';
import { SectionSauvegarde } from '../safety/SectionSauvegarde';

export const VUES_PARAMETRES = creerVuesDocuments(function Sauvegardes(c) {
  const base = useBase();
  if (base === undefined) return null;
  return (
    <SectionSauvegarde
      base={base}
      parametres={c.parametres.actuels}
      utilisateur={c.utilisateur}
      surMessage={c.surMessage}
      surRestauration={(r) => {
        if (r.parametres) c.parametres.remplacer(r.parametres);
        c.surDonneesChangees();
      }}
    />
  );
});
