import { useEffect, useState } from 'react';
import { EVENEMENT_SAUVEGARDE_AUTO, ligneTableauDeBord, lireEtatSauvegardeAuto } from './sauvegarde-auto';

/** The dashboard's line on the automatic backups: the last one, or the failure and what to do. */
export function AvisSauvegardeAuto() {
  const [ligne, setLigne] = useState(() => ligneTableauDeBord(lireEtatSauvegardeAuto()));
  useEffect(() => {
    const relire = () => setLigne(ligneTableauDeBord(lireEtatSauvegardeAuto()));
    relire();
    window.addEventListener(EVENEMENT_SAUVEGARDE_AUTO, relire);
    return () => window.removeEventListener(EVENEMENT_SAUVEGARDE_AUTO, relire);
  }, []);
  if (!ligne) return null;
  return (
    <p
      className={ligne.alerte ? 'korvex-alerte' : 'korvex-surete-derniere'}
      role={ligne.alerte ? 'alert' : 'status'}
      data-testid="etat-sauvegarde-auto"
    >
      {ligne.texte}
    </p>
  );
}
