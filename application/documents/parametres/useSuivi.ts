import { useEffect, useRef, useState } from 'react';

/** Local state that starts from a prop and starts again whenever the prop's value changes. */
export function useSuivi<V>(valeur: V, cle: string): [V, (v: V) => void] {
  const [etat, setEtat] = useState(valeur);
  const cleVue = useRef(cle);
  useEffect(() => {
    if (cleVue.current === cle) return;
    cleVue.current = cle;
    setEtat(valeur);
  }, [cle, valeur]);
  return [etat, setEtat];
}
