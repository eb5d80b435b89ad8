import { useEffect, useState } from 'react';
import { TEXTES_STOCKAGE as T } from './messages';
import { lireStockagePersistant, type EtatStockage } from './stockage-persistant';

/** One line of the settings' data section: whether the engine may evict the records. */
export function EtatStockagePersistant({ lire = lireStockagePersistant }: { lire?: () => Promise<EtatStockage> }) {
  const [etat, setEtat] = useState<EtatStockage | undefined>(undefined);
  useEffect(() => {
    let vivant = true;
    void lire().then((e) => vivant && setEtat(e));
    return () => {
      vivant = false;
    };
  }, [lire]);
  if (etat === undefined) return null;
  return (
    <p
      className={`korvex-surete-stockage${etat === 'accorde' ? '' : ' alerte'}`}
      data-testid="etat-stockage-persistant"
      data-etat={etat}
    >
      {T[etat]}
    </p>
  );
}
