// The principal store for screens that read it directly: undefined until it is open.
import { useEffect, useState } from 'react';
import { obtenirBase, type BaseKorvex } from './stockage';

export function useBase(): BaseKorvex | undefined {
  const [base, setBase] = useState<BaseKorvex>();
  useEffect(() => {
    let actif = true;
    // A store that cannot open leaves the screen without its data rather than failing the page.
    obtenirBase().then(
      (b) => {
        if (actif) setBase(b);
      },
      () => undefined,
    );
    return () => {
      actif = false;
    };
  }, []);
  return base;
}
